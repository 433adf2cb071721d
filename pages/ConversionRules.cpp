/*
 * Helpers for a conversion run that take settings and sizes and return names, sizes or refusal
 * texts, touching no window or file themselves. FreeOutputPath learns whether a path exists only
 * through its callback. PolicyRefusal judges the size that TargetSize produced, and FreeOutputPath
 * builds each candidate through OutputName.
 */
#include "pages/ConversionRules.h"

#include <QObject>
#include <QStringList>
#include <algorithm>
#include <climits>

namespace {
// A one- to nine-valued part of the run folder's name gets a leading zero; 0 and 10 on do not.
QString TimePart(int value)
{
    return (value >= 1 && value <= 9) ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
} // namespace

QString MakeTimestampFolderName(const QDateTime& t)
{
    const QDateTime local = t.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Zero parts stay single digits, so a moment at hour 14, minute 3, second 0 ends in
    // ".14.03.0".
    return QStringList{TimePart(date.day()), TimePart(date.month()), QString::number(date.year()),
                       TimePart(time.hour()), TimePart(time.minute()), TimePart(time.second())}
        .join(u'.');
}

QString NamePart(const QString& fileName)
{
    // lastIndexOf gives -1 without a dot, and max clamps it to 0 so left() yields empty; "a.b.jpg"
    // gives "a.b", and ".png" also gives empty.
    return fileName.left(std::max<qsizetype>(fileName.lastIndexOf(u'.'), 0));
}

QSize TargetSize(const ConversionSettings& s, QSize image)
{
    if (s.m_bStretchByPercent) {
        // Worked out in 64 bits: a very wide image at a high percentage would overflow an int.
        const qint64 p = s.m_nStretchPercent;
        // The product is formed in qint64 before dividing and capped at INT_MAX; 250 % of a
        // 1000-pixel side gives 250000 / 100 = 2500.
        const auto scaled = [p](int side) { return static_cast<int>(std::min<qint64>(p * side / 100, INT_MAX)); };
        return {scaled(image.width()), scaled(image.height())};
    }
    // Each side falls back on its own, so giving only the width keeps the height and can change
    // the aspect ratio.
    return {s.m_bWidthGiven ? s.m_nTargetWidth : image.width(), s.m_bHeightGiven ? s.m_nTargetHeight : image.height()};
}

QString PolicyRefusal(const ConversionSettings& s, QSize target, QSize image)
{
    if (s.m_bStretchByPercent)
        return {};
    // Either side shrinking is enough to refuse, even when the other grows: a target of 800x400
    // for a 600x500 image is refused.
    if (s.m_nResizePolicy == kPolicyEnlarge && (target.width() < image.width() || target.height() < image.height()))
        return QObject::tr("Enlarge");
    // Likewise any side growing refuses, so 500x600 for a 600x500 image is refused here.
    if (s.m_nResizePolicy == kPolicyReduce && (target.width() > image.width() || target.height() > image.height()))
        return QObject::tr("Reduce");
    return {};
}

QString OutputExtension(int outputFormat, const QString& sourceType)
{
    switch (outputFormat) {
    case kFormatBmp:
        return QStringLiteral("bmp");
    case kFormatJpeg:
        return QStringLiteral("jpeg");
    case kFormatTiff:
        return QStringLiteral("tiff");
    case kFormatPng:
        return QStringLiteral("png");
    // Any other format value passes the source type through unchanged.
    default:
        return sourceType;
    }
}

bool NamingLeavesFolder(const ConversionSettings& s)
{
    // Only the prefix/suffix mode with naming switched on is tested; the counter mode adds only
    // digits.
    return s.m_bNamingOn && s.m_nNamingMode == kNamingPrefixSuffix
        && (s.m_strPrefix.contains(u'/') || s.m_strSuffix.contains(u'/'));
}

QString OutputName(const ConversionSettings& s, const QString& namePart, int row, const QString& extension)
{
    // With naming switched off the stored mode is ignored and the plain name.extension form
    // results.
    const int mode = s.m_bNamingOn ? s.m_nNamingMode : kNamingOff;
    if (mode == kNamingPrefixSuffix)
        return s.m_strPrefix + namePart + s.m_strSuffix + u'.' + extension;
    if (mode == kNamingCounter)
        return namePart + QString::number(row) + u'.' + extension;
    return namePart + u'.' + extension;
}

QString FreeOutputPath(const ConversionSettings& s, const QString& folder, const QString& namePart, int row,
                       const QString& extension, const PathExists& exists)
{
    QString grown = namePart;
    QString path = folder + OutputName(s, grown, row, extension);
    // The loop ends only once exists() returns false. In counter mode the row follows the grown
    // part: for row 3, after one clash "photo3.jpeg" becomes "photo03.jpeg".
    for (int attempt = 0; exists(path); ++attempt) {
        grown += QString::number(attempt);
        path = folder + OutputName(s, grown, row, extension);
    }
    return path;
}
