// The run page's worker: it fills the result list, converts one image after another and closes
// the run. Everything here runs on the worker thread and reaches the page's controls only through
// calls served by the user-interface thread.
#include "pages/CDlgOutputPage.h"

#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "controls/CShellIcons.h"
#include "imaging/CAxImage.h"
#include "pages/ConversionRules.h"
#include "platform/MessageBox.h"
#include "platform/Sleep.h"
#include "platform/UiThread.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString kRunFinished = QStringLiteral(" Finished Resizing Images            ");
const QString kRunFailed = QStringLiteral("Either Process aborted or No Images could be converted       ");
const QString kSeparatorInName =
    QStringLiteral("Not saved: the prefix or suffix contains \"/\", which would place the file outside the output folder");
} // namespace

unsigned ConvertThreadProc(void* pParam)
{
    auto* page = static_cast<CDlgOutputPage*>(pParam);
    SendToUiThread([page] { page->update(); });
    Sleep(CDlgOutputPage::kPauseMs);

    static const QStringList kNoInput;
    const QStringList& names = page->m_pInputNames ? *page->m_pInputNames : kNoInput;
    const QStringList& folders = page->m_pInputFolders ? *page->m_pInputFolders : kNoInput;
    const QStringList& types = page->m_pInputTypes ? *page->m_pInputTypes : kNoInput;
    const int n = static_cast<int>(names.size());

    CShellIcons icons;
    for (int i = 0; i < n; ++i) {
        const QString path = folders.value(i) + u'/' + names[i];
        const int icon = icons.GetIconIndex(path, true);
        SendToUiThread([&] {
            page->m_lstResults->InsertItem(i, path, icon);
            page->m_lstResults->SetItemText(i, CResultListCtrl::kTypeColumn, types.value(i));
        });
    }
    Sleep(CDlgOutputPage::kPauseMs);

    for (int j = 0; j < n; ++j) {
        page->WaitAtPausePoint();
        if (page->m_bAbort)
            break;
        page->ConvertImage(j, names[j]);
    }
    page->CloseRun();
    return 1;
}

void CDlgOutputPage::CloseRun()
{
    // The last image's file, and its decoded picture, are let go with the run.
    m_axImage->ReleaseImage();
    WaitAtPausePoint();
    const bool saved = m_bAnyImageSaved;
    // Raised here, the message has no owner: the wizard stays usable while it is open.
    AppMessageBox(saved ? kRunFinished : kRunFailed, MB_OK | MB_ICONINFORMATION);
    if (saved) {
        SendToUiThread([this] {
            m_btnFolderLink->SetFolder(m_strRunFolder);
            m_stcOutputLocation->show();
            m_btnFolderLink->show();
        });
    } else if (QFileInfo::exists(m_strRunFolder)) {
        QDir().rmdir(m_strRunFolder); // only when empty: a file that was there stays
    }
    // One step for the user: no click falls between these three changes, and after them the
    // worker touches nothing of the page.
    SendToUiThread([this] {
        ShowBackButton();
        SetFinishText();
        SetRunning(false);
    });
}

QString CDlgOutputPage::GetResultText(int row, int column)
{
    QString text;
    SendToUiThread([&] { text = m_lstResults->GetItemText(row, column); });
    return text;
}

void CDlgOutputPage::SetResultText(int row, int column, const QString& text)
{
    SendToUiThread([&] { m_lstResults->SetItemText(row, column, text); });
}

void CDlgOutputPage::ConvertImage(int row, QString fileName)
{
    const ConversionSettings& s = m_settings;
    m_axImage->Refresh();
    const QString sourcePath = GetResultText(row, CResultListCtrl::kSourceColumn);
    const QString sourceType = GetResultText(row, CResultListCtrl::kTypeColumn);

    if (!m_axImage->LoadImageFile(sourcePath, m_axImage->GetFormatFromExtension(sourceType))) {
        SetResultText(row, CResultListCtrl::kErrorColumn, m_axImage->GetLastErrorText());
        return;
    }
    const QString namePart = NamePart(fileName);

    // A step that the control refuses fails the image with the control's reason, so that nothing
    // half-done is saved as complete.
    const auto refused = [&](bool done) {
        if (!done)
            SetResultText(row, CResultListCtrl::kErrorColumn, m_axImage->GetLastErrorText());
        return !done;
    };

    const QSize image(static_cast<int>(m_axImage->GetImageWidth()), static_cast<int>(m_axImage->GetImageHeight()));
    const QSize target = TargetSize(s, image);
    if (const QString policy = PolicyRefusal(s, target, image); !policy.isEmpty()) {
        SetResultText(row, CResultListCtrl::kErrorColumn, policy);
        return;
    }
    const long option = s.m_bStretchByPercent ? 0 : m_axImage->GetResizeOption();
    if (refused(m_axImage->Resize(target.width(), target.height(), option)))
        return;

    bool flipped = true;
    if (s.m_nFlip == kFlipHorizontally)
        flipped = m_axImage->FlipHorizontal();
    else if (s.m_nFlip == kFlipVertically)
        flipped = m_axImage->FlipVertical();
    if (refused(flipped))
        return;

    bool rotated = true;
    switch (s.m_nRotation) {
    case kRotation90:
        rotated = m_axImage->Rotate(90.0f);
        break;
    case kRotation180:
        rotated = m_axImage->Rotate180();
        break;
    case kRotation270:
        rotated = m_axImage->Rotate(270.0f);
        break;
    case kRotationCustom:
        rotated = m_axImage->Rotate(static_cast<float>(s.m_nRotationDegrees));
        break;
    }
    if (refused(rotated))
        return;

    if (s.m_bLightOn && refused(m_axImage->AdjustLight(s.m_nBrightness, s.m_nContrast)))
        return;
    if (s.m_bColorizeOn && refused(m_axImage->Colorize(s.m_nHue, s.m_nSaturation)))
        return;
    if (s.m_bJpegQualityOn)
        m_axImage->SetJpegQuality(s.m_nJpegQuality);
    m_axImage->Refresh();

    const QString extension = OutputExtension(s.m_nOutputFormat, sourceType);
    if (NamingLeavesFolder(s)) {
        SetResultText(row, CResultListCtrl::kErrorColumn, kSeparatorInName);
        return;
    }
    const QString outputPath = FreeOutputPath(s, m_strRunFolder, namePart, row, extension,
                                              [](const QString& path) { return QFileInfo::exists(path); });

    if (!m_axImage->SaveImageFile(outputPath, m_axImage->GetFormatFromExtension(extension))) {
        // A failed save leaves nothing behind and never replaces a file, so whatever lies at that
        // path now belongs to someone else and stays.
        SetResultText(row, CResultListCtrl::kErrorColumn, m_axImage->GetLastErrorText());
        return;
    }
    // The digits that made the name free are not shown.
    SetResultText(row, CResultListCtrl::kConvertedColumn, OutputName(s, namePart, row, extension));
    SetResultText(row, CResultListCtrl::kResultColumn, tr("Complete"));
    m_bAnyImageSaved = true;
}
