#pragma once
#include "app/ConversionSettings.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <functional>

// The rules of a run that need neither a window nor the image-processing control: what a run's
// folder is called, what size an image is given, when the size policy turns it away, and what its
// output file is called. The run page applies them image by image.

// The name of a run's folder for a moment: day.month.year.hour.minute.second in local time, where
// each of day, month, hour, minute and second takes a leading zero when it is 1 to 9 (a 0 stays a
// single digit).
QString MakeTimestampFolderName(const QDateTime& t);

// The name part of an input file: its name up to its last dot; empty when it has none.
QString NamePart(const QString& fileName);

// The size an image of the given size is resized to. By percentage both sides are scaled and cut
// toward zero (150 % of 333 is 499); in pixels a side that is not given keeps the image's own.
QSize TargetSize(const ConversionSettings& s, QSize image);

// The policy that turns the image away ("Enlarge" or "Reduce"), or an empty text when it may be
// resized to target. Only a size in pixels is tested; an equal size always passes.
QString PolicyRefusal(const ConversionSettings& s, QSize target, QSize image);

// The output file's extension without the dot: the chosen format's, or the source's own type
// text, letter case kept.
QString OutputExtension(int outputFormat, const QString& sourceType);

// True when the prefix or suffix in force holds a separator, which would put the output file
// outside the run folder.
bool NamingLeavesFolder(const ConversionSettings& s);

// The output file name that the naming choice forms around a name part for the image of row.
QString OutputName(const ConversionSettings& s, const QString& namePart, int row, const QString& extension);

// The first output path in folder (which ends with a separator) that exists() says is free. While
// the name is taken, the digits 0, 1, 2 ... join the name part one after another, so photo runs
// photo, photo0, photo01, photo012 ...
using PathExists = std::function<bool(const QString& path)>;
QString FreeOutputPath(const ConversionSettings& s, const QString& folder, const QString& namePart, int row,
                       const QString& extension, const PathExists& exists);
