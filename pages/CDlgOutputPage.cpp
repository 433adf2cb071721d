/*
 * Drives the fourth wizard page, where the conversion runs. OnSetActive makes a timestamped run
 * folder under the sheet's output folder, copies the sheet's settings into the page and starts one
 * worker thread running ConvertThreadProc. IsRunning stays true until the worker's closing step,
 * or the no-worker path, clears it. While a run is on, Next acts as Stop and Cancel is refused;
 * Stop holds the worker through m_holdWorker until its question is answered. Afterwards Next acts
 * as Finish and ends the process.
 */
#include "pages/CDlgOutputPage.h"

#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "controls/CFolderLinkButton.h"
#include "controls/CResultListCtrl.h"
#include "imaging/CAxImage.h"
#include "pages/ConversionRules.h"
#include "platform/MessageBox.h"
#include "platform/Sleep.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QDir>
#include <QLabel>
#include <QThread>
#include <cstdlib>

namespace {

const QString kStopQuestion = QStringLiteral("   Are you sure you want to stop the Conversion ?   ");
const QString kWaitMessage =
    QStringLiteral("Please wait while the Process finishes or click on Stop button, then Close the Software");

constexpr int kLabelGap = 4; // pixels between the label's text and the link's

} // namespace

CDlgOutputPage::CDlgOutputPage()
    : CWizardPage(DialogResource(IDD_OUTPUT))
{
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
    OnClicked(IDC_SIDE_PICTURE_4, &CWizardPage::OnBannerClicked);
}

QWidget* CDlgOutputPage::CreateControl(const ControlTemplate& c, QWidget* parent)
{
    // The three ids get the page's own widget classes; every other id falls back to the base
    // factory, and DoDataExchange later binds these widgets by the same ids.
    switch (c.id) {
    case IDC_LIST_RESULTS:
        return new CResultListCtrl(parent);
    case IDC_FOLDER_LINK:
        return new CFolderLinkButton(parent);
    case IDC_AXIMAGE_OUTPUT:
        return new CAxImage(parent);
    }
    return CWizardPage::CreateControl(c, parent);
}

bool CDlgOutputPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();

    m_lstResults->InsertColumn(CResultListCtrl::kSourceColumn, tr("Image Name"), 200);
    m_lstResults->InsertColumn(CResultListCtrl::kConvertedColumn, tr("Converted File Name"), 200);
    m_lstResults->InsertColumn(CResultListCtrl::kResultColumn, tr("Result"), 200);
    m_lstResults->InsertColumn(CResultListCtrl::kErrorColumn, tr("Error Message"), 200);
    // Zero width keeps the column out of view, but the worker still stores each row's extension
    // here and reads it back to choose formats.
    m_lstResults->InsertColumn(CResultListCtrl::kTypeColumn, tr("Image Extension"), 0);
    m_lstResults->SetGridLines(true);
    if (CWizardApp* app = AfxGetApp())
        m_lstResults->SetImageList(app->m_imageList);

    m_btnFolderLink->EnableFullTextTooltip(true);
    m_btnFolderLink->SetMultilineText(true);
    FitLabelBeforeLink();

    // The image control does the conversion work for the worker but is never shown.
    m_axImage->hide();
    return true;
}

void CDlgOutputPage::FitLabelBeforeLink()
{
    // The dialog font runs a little wider than the one the layout was drawn for: the label keeps
    // its whole text, and the link begins a few pixels further right if it must.
    const int needed = m_stcOutputLocation->sizeHint().width();
    // E.g. text needing 130 pixels in a 120-pixel label widens the label to 130; if its right edge
    // plus the gap then passes the link's left edge by 6, only the link's left edge moves 6 to the
    // right.
    if (needed <= m_stcOutputLocation->width())
        return;
    m_stcOutputLocation->resize(needed, m_stcOutputLocation->height());
    const int overlap = m_stcOutputLocation->geometry().right() + kLabelGap - m_btnFolderLink->x();
    if (overlap > 0)
        m_btnFolderLink->setGeometry(m_btnFolderLink->geometry().adjusted(overlap, 0, 0, 0));
}

bool CDlgOutputPage::OnSetActive()
{
    CWizardSheet* sheet = GetSheet();
    sheet->SetWindowText(QString::fromLatin1(kAppTitle));
    // For the run, Back is hidden and Next reads Stop; the location label and link stay hidden
    // until a run has saved something.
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

    // Reset before the worker starts, because it reads these flags; an abort left over from a
    // previous run would otherwise stop the new run at its first image.
    m_bAnyImageSaved = false;
    m_bAbort = false;
    // The page keeps the sheet's lists by pointer and the worker reads them through these.
    m_pInputNames = sheet->GetInputNames();
    m_pInputFolders = sheet->GetInputFolders();
    m_pInputTypes = sheet->GetInputTypes();
    CopySettings(*sheet);

    // Set before the thread starts, so Stop and Cancel treat the run as live from the first
    // moment.
    m_bRunning = true;
    QThread* worker = QThread::create(ConvertThreadProc, this);
    // The thread object deletes itself once it has finished, so the page keeps no handle to it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    if (!worker->isRunning() && !worker->isFinished()) {
        // No worker could be started: the run ends here as one that saved nothing.
        delete worker;
        CloseRun();
    }
    return CWizardPage::OnSetActive();
}

void CDlgOutputPage::CopySettings(const CWizardSheet& sheet)
{
    // Only values whose switch is on are copied; the rest keep whatever this page's settings held
    // before.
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
    if (s.m_nRotation == kRotationCustom)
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
        if (s.m_nNamingMode == kNamingPrefixSuffix) {
            s.m_strPrefix = sheet.GetPrefix();
            s.m_strSuffix = sheet.GetSuffix();
        }
    }
}

void CDlgOutputPage::ShowBackButton()
{
    GetSheet()->ShowButton(ID_WIZBACK, true);
}

void CDlgOutputPage::SetFinishText()
{
    GetSheet()->SetButtonText(ID_WIZNEXT, tr("&Finish"));
}

LRESULT CDlgOutputPage::OnWizardNext()
{
    if (IsRunning()) {
        // Stop: the worker holds at its next pause point until the question is answered.
        m_holdWorker = true;
        // A yes sets the abort flag, which the worker checks right after its pause point, before
        // the next image.
        if (AppMessageBox(kStopQuestion, MB_YESNO) == IDYES)
            m_bAbort = true;
        m_holdWorker = false;
        // Releases the worker whatever the answer; -1 below keeps the page either way.
        m_holdWorker.notify_all();
        return -1;
    }
    // Finish: the process ends at once, without closing the wizard.
    if (QueryExit())
        std::exit(1);
    return -1;
}

LRESULT CDlgOutputPage::OnWizardBack()
{
    // The list is emptied so the next run fills it again from row 0.
    m_lstResults->DeleteAllItems();
    return CWizardPage::OnWizardBack();
}

bool CDlgOutputPage::OnQueryCancel()
{
    if (IsRunning()) {
        // Cancel is refused while the worker runs; the user has to stop the run first.
        AppMessageBox(kWaitMessage, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return CWizardPage::OnQueryCancel();
}
