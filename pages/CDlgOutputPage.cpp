#include "pages/CDlgOutputPage.h"

#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "controls/CShellIcons.h"
#include "imaging/CAxImage.h"
#include "pages/CDlgAddFiles.h"
#include "platform/MessageBox.h"
#include "platform/Sleep.h"
#include "platform/UiThread.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <climits>

namespace {

const QString kStopQuestion = QStringLiteral("   Are you sure you want to stop the Conversion ?   ");
const QString kWaitMessage =
    QStringLiteral("Please wait while the Process finishes or click on Stop button, then Close the Software");
const QString kRunFinished = QStringLiteral(" Finished Resizing Images            ");
const QString kRunFailed = QStringLiteral("Either Process aborted or No Images could be converted       ");
const QString kSeparatorInName =
    QStringLiteral("Not saved: the prefix or suffix contains \"/\", which would place the file outside the output folder");

// Columns of a result row.
constexpr int kSourceColumn = 0;
constexpr int kConvertedColumn = 1;
constexpr int kResultColumn = 2;
constexpr int kErrorColumn = 3;

constexpr unsigned long kPauseMs = 500;
constexpr int kLabelGap = 4; // pixels between the label's text and the link's

enum ResizePolicy { AlwaysResize = 0, Enlarge = 1, Reduce = 2 };
enum Flip { NoFlip = 0, FlipHorizontally = 1, FlipVertically = 2 };
enum Rotation { NoRotation = 0, Rotate90 = 1, Rotate180 = 2, Rotate270 = 3, RotateCustom = 4 };
enum NamingMode { PrefixAndSuffix = 1, Counter = 2 };

// A one- to nine-valued part of the run folder's name gets a leading zero; 0 and 10 on do not.
QString TimePart(int value)
{
    return (value >= 1 && value <= 9) ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

QString OutputExtension(int outputFormat, const QString& sourceType)
{
    switch (outputFormat) {
    case 1:
        return QStringLiteral("bmp");
    case 2:
        return QStringLiteral("jpeg");
    case 3:
        return QStringLiteral("tiff");
    case 4:
        return QStringLiteral("png");
    default: // the source's own type, in its own case
        return sourceType;
    }
}

} // namespace

QString MakeTimestampFolderName(const QDateTime& t)
{
    const QDateTime local = t.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return QStringList{TimePart(date.day()), TimePart(date.month()), QString::number(date.year()),
                       TimePart(time.hour()), TimePart(time.minute()), TimePart(time.second())}
        .join(u'.');
}

CDlgOutputPage::CDlgOutputPage()
    : CPropertyPage(DialogResource(IDD_OUTPUT))
{
}

CWizardSheet* CDlgOutputPage::Sheet() const
{
    return static_cast<CWizardSheet*>(GetParentSheet());
}

void CDlgOutputPage::DoDataExchange()
{
    DDX_Control(IDC_STATIC_OUTPUT_LOCATION, m_stcOutputLocation);
    DDX_Control(IDC_FOLDER_LINK, m_btnFolderLink);
    DDX_Control(IDC_LIST_RESULTS, m_lstResults);
    DDX_Control(IDC_AXIMAGE_OUTPUT, m_axImage);
}

void CDlgOutputPage::MessageMap()
{
    OnClicked(IDC_SIDE_PICTURE_4, &CDlgAddFiles::OnBannerClicked);
}

QWidget* CDlgOutputPage::CreateControl(const ControlTemplate& c, QWidget* parent)
{
    switch (c.id) {
    case IDC_LIST_RESULTS:
        return new CResultListCtrl(parent);
    case IDC_FOLDER_LINK:
        return new CFolderLinkButton(parent);
    case IDC_AXIMAGE_OUTPUT:
        return new CAxImage(parent);
    }
    return CPropertyPage::CreateControl(c, parent);
}

bool CDlgOutputPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    m_lstResults->InsertColumn(kSourceColumn, tr("Image Name"), 200);
    m_lstResults->InsertColumn(kConvertedColumn, tr("Converted File Name"), 200);
    m_lstResults->InsertColumn(kResultColumn, tr("Result"), 200);
    m_lstResults->InsertColumn(kErrorColumn, tr("Error Message"), 200);
    m_lstResults->InsertColumn(CResultListCtrl::kTypeColumn, tr("Image Extension"), 0);
    m_lstResults->SetGridLines(true);
    if (CWizardApp* app = AfxGetApp())
        m_lstResults->SetImageList(app->m_imageList);

    m_btnFolderLink->EnableFullTextTooltip(true);
    m_btnFolderLink->SetMultilineText(true);
    FitLabelBeforeLink();

    m_axImage->hide();
    return true;
}

void CDlgOutputPage::FitLabelBeforeLink()
{
    // The dialog font runs a little wider than the one the layout was drawn for: the label keeps
    // its whole text, and the link begins a few pixels further right if it must.
    const int needed = m_stcOutputLocation->sizeHint().width();
    if (needed <= m_stcOutputLocation->width())
        return;
    m_stcOutputLocation->resize(needed, m_stcOutputLocation->height());
    const int overlap = m_stcOutputLocation->geometry().right() + kLabelGap - m_btnFolderLink->x();
    if (overlap > 0)
        m_btnFolderLink->setGeometry(m_btnFolderLink->geometry().adjusted(overlap, 0, 0, 0));
}

bool CDlgOutputPage::OnSetActive()
{
    CWizardSheet* sheet = Sheet();
    sheet->SetWindowText(QString::fromLatin1(kAppTitle));
    sheet->ShowButton(ID_WIZBACK, false);
    sheet->SetButtonText(ID_WIZNEXT, tr("&Stop"));
    m_stcOutputLocation->hide();
    m_btnFolderLink->hide();

    m_strRunFolder = sheet->GetOutputFolder() + MakeTimestampFolderName(QDateTime::currentDateTime()) + u'/';
    // A folder that cannot be made shows in every image's failed save.
    QDir().mkdir(m_strRunFolder);
    m_btnFolderLink->setText(m_strRunFolder);
    m_btnFolderLink->SetTooltip(m_strRunFolder);

    Sleep(kPauseMs);

    m_bAnyImageSaved = false;
    m_bAbort = false;
    m_pInputNames = sheet->GetInputNames();
    m_pInputFolders = sheet->GetInputFolders();
    m_pInputTypes = sheet->GetInputTypes();
    CopySettings(*sheet);

    m_bRunning = true;
    QThread* worker = QThread::create(ConvertThreadProc, this);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    if (!worker->isRunning() && !worker->isFinished()) {
        // No worker could be started: the run ends here as one that saved nothing.
        delete worker;
        CloseRun();
    }
    return CPropertyPage::OnSetActive();
}

void CDlgOutputPage::CopySettings(const CWizardSheet& sheet)
{
    ConversionSettings& s = m_settings;
    s.m_bStretchByPercent = sheet.GetStretchByPercent();
    if (s.m_bStretchByPercent) {
        s.m_nStretchPercent = sheet.GetStretchPercent();
    } else {
        s.m_bWidthGiven = sheet.GetWidthGiven();
        s.m_bHeightGiven = sheet.GetHeightGiven();
        s.m_nResizePolicy = sheet.GetResizePolicy();
        if (s.m_bWidthGiven)
            s.m_nTargetWidth = sheet.GetTargetWidth();
        if (s.m_bHeightGiven)
            s.m_nTargetHeight = sheet.GetTargetHeight();
    }
    s.m_nFlip = sheet.GetFlip();
    s.m_nRotation = sheet.GetRotation();
    s.m_nOutputFormat = sheet.GetOutputFormat();
    if (s.m_nRotation == RotateCustom)
        s.m_nRotationDegrees = sheet.GetRotationDegrees();
    s.m_bColorizeOn = sheet.GetColorizeOn();
    if (s.m_bColorizeOn) {
        s.m_nHue = sheet.GetHue();
        s.m_nSaturation = sheet.GetSaturation();
    }
    s.m_bLightOn = sheet.GetLightOn();
    if (s.m_bLightOn) {
        s.m_nBrightness = sheet.GetBrightness();
        s.m_nContrast = sheet.GetContrast();
    }
    s.m_bJpegQualityOn = sheet.GetJpegQualityOn();
    if (s.m_bJpegQualityOn)
        s.m_nJpegQuality = sheet.GetJpegQuality();
    s.m_bNamingOn = sheet.GetNamingOn();
    if (s.m_bNamingOn) {
        s.m_nNamingMode = sheet.GetNamingMode();
        if (s.m_nNamingMode == PrefixAndSuffix) {
            s.m_strPrefix = sheet.GetPrefix();
            s.m_strSuffix = sheet.GetSuffix();
        }
    }
}

unsigned ConvertThreadProc(void* pParam)
{
    auto* page = static_cast<CDlgOutputPage*>(pParam);
    SendToUiThread([page] { page->update(); });
    Sleep(kPauseMs);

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
    Sleep(kPauseMs);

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
    WaitAtPausePoint();
    const bool saved = m_bAnyImageSaved;
    // Raised here, the message has no owner: the wizard stays usable while it is open.
    AppMessageBox(saved ? kRunFinished : kRunFailed, MB_OK | MB_ICONINFORMATION);
    if (saved) {
        SendToUiThread([this] {
            m_btnFolderLink->SetURL(m_strRunFolder);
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

void CDlgOutputPage::ShowBackButton()
{
    Sheet()->ShowButton(ID_WIZBACK, true);
}

void CDlgOutputPage::SetFinishText()
{
    Sheet()->SetButtonText(ID_WIZNEXT, tr("&Finish"));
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

void CDlgOutputPage::ConvertImage(int nIndex, QString strFileName)
{
    const ConversionSettings& s = m_settings;
    m_axImage->Refresh();
    const QString strSourcePath = GetResultText(nIndex, kSourceColumn);
    const QString strSourceType = GetResultText(nIndex, CResultListCtrl::kTypeColumn);

    if (!m_axImage->LoadImageFile(strSourcePath, m_axImage->GetFormatFromExtension(strSourceType))) {
        SetResultText(nIndex, kErrorColumn, m_axImage->GetLastErrorText());
        return;
    }

    // The name up to its last dot; digits join it while the output name is taken, the display
    // part never shows them.
    QString strNamePart = strFileName.left(std::max<qsizetype>(strFileName.lastIndexOf(u'.'), 0));
    const QString strDisplayPart = strNamePart;

    // A step that the control refuses fails the image with the control's reason, so that nothing
    // half-done is saved as complete.
    const auto refused = [&](bool bDone) {
        if (!bDone)
            SetResultText(nIndex, kErrorColumn, m_axImage->GetLastErrorText());
        return !bDone;
    };

    const int w = static_cast<int>(m_axImage->GetImageWidth());
    const int h = static_cast<int>(m_axImage->GetImageHeight());
    if (s.m_bStretchByPercent) {
        // Worked out in 64 bits: a very wide image at a high percentage would overflow an int.
        const qint64 p = s.m_nStretchPercent;
        auto scaled = [p](int size) { return static_cast<long>(std::min<qint64>(p * size / 100, INT_MAX)); };
        if (refused(m_axImage->Resize(scaled(w), scaled(h), 0)))
            return;
    } else {
        const int width = s.m_bWidthGiven ? s.m_nTargetWidth : w;
        const int height = s.m_bHeightGiven ? s.m_nTargetHeight : h;
        if (s.m_nResizePolicy == Enlarge && (width < w || height < h)) {
            SetResultText(nIndex, kErrorColumn, tr("Enlarge"));
            return;
        }
        if (s.m_nResizePolicy == Reduce && (width > w || height > h)) {
            SetResultText(nIndex, kErrorColumn, tr("Reduce"));
            return;
        }
        if (refused(m_axImage->Resize(width, height, m_axImage->GetResizeOption())))
            return;
    }

    bool bFlipped = true;
    if (s.m_nFlip == FlipHorizontally)
        bFlipped = m_axImage->FlipHorizontal();
    else if (s.m_nFlip == FlipVertically)
        bFlipped = m_axImage->FlipVertical();
    if (refused(bFlipped))
        return;

    bool bRotated = true;
    switch (s.m_nRotation) {
    case Rotate90:
        bRotated = m_axImage->Rotate(90.0f);
        break;
    case Rotate180:
        bRotated = m_axImage->Rotate180();
        break;
    case Rotate270:
        bRotated = m_axImage->Rotate(270.0f);
        break;
    case RotateCustom:
        bRotated = m_axImage->Rotate(static_cast<float>(s.m_nRotationDegrees));
        break;
    }
    if (refused(bRotated))
        return;

    if (s.m_bLightOn && refused(m_axImage->AdjustLight(s.m_nBrightness, s.m_nContrast)))
        return;
    if (s.m_bColorizeOn && refused(m_axImage->Colorize(s.m_nHue, s.m_nSaturation)))
        return;
    if (s.m_bJpegQualityOn)
        m_axImage->SetJpegQuality(s.m_nJpegQuality);
    m_axImage->Refresh();

    const QString strExtension = OutputExtension(s.m_nOutputFormat, strSourceType);
    const bool bPrefixAndSuffix = s.m_bNamingOn && s.m_nNamingMode == PrefixAndSuffix;
    const bool bCounter = s.m_bNamingOn && s.m_nNamingMode == Counter;
    if (bPrefixAndSuffix && (s.m_strPrefix.contains(u'/') || s.m_strSuffix.contains(u'/'))) {
        SetResultText(nIndex, kErrorColumn, kSeparatorInName);
        return;
    }
    // The file name that the naming choice forms around a name part.
    const auto outputName = [&](const QString& namePart) {
        if (bPrefixAndSuffix)
            return s.m_strPrefix + namePart + s.m_strSuffix + u'.' + strExtension;
        if (bCounter)
            return namePart + QString::number(nIndex) + u'.' + strExtension;
        return namePart + u'.' + strExtension;
    };

    int nAttempt = 0;
    QString strOutputPath = m_strRunFolder + outputName(strNamePart);
    while (QFileInfo::exists(strOutputPath)) {
        strNamePart += QString::number(nAttempt++);
        strOutputPath = m_strRunFolder + outputName(strNamePart);
    }

    if (!m_axImage->SaveImageFile(strOutputPath, m_axImage->GetFormatFromExtension(strExtension))) {
        // A failed save leaves nothing behind and never replaces a file, so whatever lies at that
        // path now belongs to someone else and stays.
        SetResultText(nIndex, kErrorColumn, m_axImage->GetLastErrorText());
        return;
    }
    SetResultText(nIndex, kConvertedColumn, outputName(strDisplayPart));
    SetResultText(nIndex, kResultColumn, tr("Complete"));
    m_bAnyImageSaved = true;
}

LRESULT CDlgOutputPage::OnWizardNext()
{
    if (IsRunning()) {
        // Stop: the worker holds at its next pause point until the question is answered.
        m_bHoldWorker = true;
        if (AppMessageBox(kStopQuestion, MB_YESNO) == IDYES)
            m_bAbort = true;
        m_bHoldWorker = false;
        m_bHoldWorker.notify_all();
        return -1;
    }
    // Finish: the process ends at once, without closing the wizard.
    if (AppMessageBox(kExitQuestion, MB_YESNO) == IDYES)
        std::exit(1);
    return -1;
}

LRESULT CDlgOutputPage::OnWizardBack()
{
    m_lstResults->DeleteAllItems();
    return CPropertyPage::OnWizardBack();
}

bool CDlgOutputPage::OnQueryCancel()
{
    if (IsRunning()) {
        AppMessageBox(kWaitMessage, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return CDlgAddFiles::QueryExit() && CPropertyPage::OnQueryCancel();
}
