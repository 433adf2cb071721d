/*
 * Page 1 of the wizard, where the person lists input images and names an output folder.
 * CreateControl builds the page's own controls from the template, DoDataExchange binds them to the
 * members, MessageMap wires buttons, menu commands and the list's drop signal to handlers, and
 * OnInitDialog sets columns, tips and icons. OnRemove and OnRemoveAll edit the list in place.
 * OnWizardNext refuses to move on until the list has rows and the output location passes its
 * checks; it then copies the list into the member lists and hands them and the folder to the
 * sheet.
 */
#include "pages/CDlgAddFiles.h"

#include "app/CDlgSetView.h"
#include "app/CWizardApp.h"
#include "app/CWizardSheet.h"
#include "controls/CDropListCtrl.h"
#include "imaging/CAxImage.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "res/Templates.h"
#include "res/resource.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {
// Device names that no output location may end with, in any letter case.
const QStringList kReservedEndings = {
    QStringLiteral("con"),  QStringLiteral("prn"),  QStringLiteral("aux"),  QStringLiteral("nul"),
    QStringLiteral("com0"), QStringLiteral("com1"), QStringLiteral("com2"), QStringLiteral("com3"),
    QStringLiteral("com4"), QStringLiteral("com5"), QStringLiteral("com6"), QStringLiteral("com7"),
    QStringLiteral("com8"), QStringLiteral("com9"), QStringLiteral("lpt0"), QStringLiteral("lpt1"),
    QStringLiteral("lpt2"), QStringLiteral("lpt3"), QStringLiteral("lpt4"), QStringLiteral("lpt5"),
    QStringLiteral("lpt6"), QStringLiteral("lpt7"), QStringLiteral("lpt8"), QStringLiteral("lpt9"),
};

// The folder made and removed again to prove that the output location can take a new folder.
const QString kProbeFolder = QStringLiteral("1");

// Only the end of the text is compared, so any path whose last letters spell a device name
// matches: "/data/falcon" ends with "con" and "/out/LPT1" with "lpt1".
bool EndsWithReservedName(const QString& text)
{
    return std::any_of(kReservedEndings.begin(), kReservedEndings.end(),
                       [&text](const QString& name) { return text.endsWith(name, Qt::CaseInsensitive); });
}

// Two equal separators or dots at the end ("\\", "..", "//").
bool EndsDoubled(const QString& text)
{
    // One character cannot hold a pair, so "/" or "." alone passes.
    if (text.size() < 2)
        return false;
    const QChar last = text.back();
    // "out//" gives last '/' with '/' before it and is refused; "a./" has '.' before '/' and
    // passes.
    return text[text.size() - 2] == last && (last == u'\\' || last == u'.' || last == u'/');
}
} // namespace

QString CDlgAddFiles::BrowseForFolder(bool destination)
{
    const QString title = destination ? tr("Please select a destination folder")
                                      : tr("Please select a source folder");
    const QUrl chosen = BrowseFolderUrl(this, title, destination);
    if (chosen.isEmpty())
        return {};
    if (!chosen.isLocalFile()) {
        AppMessageBox(tr("Please select a valid folder           "), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    QString folder = chosen.toLocalFile();
    // A trailing separator lets callers append a file name directly; the root "/" already has one
    // and stays as it is.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

CDlgAddFiles::CDlgAddFiles()
    : CWizardPage(DialogResource(IDD_ADDFILES))
{
}

CDlgAddFiles::~CDlgAddFiles() = default;

QWidget* CDlgAddFiles::CreateControl(const ControlTemplate& c, QWidget* parent)
{
    switch (c.id) {
    case IDC_LIST_FILES: {
        auto* list = new CDropListCtrl(parent);
        // The list takes dropped files only when the template's style carries AcceptFiles.
        list->DragAcceptFiles(c.style & AcceptFiles);
        return list;
    }
    case IDC_AXIMAGE_INPUT:
        return new CAxImage(parent);
    }
    // Every other id falls back to the base page's controls.
    return CWizardPage::CreateControl(c, parent);
}

void CDlgAddFiles::DoDataExchange()
{
    DDX_Control(IDC_REMOVE, m_btnRemove);
    DDX_Control(IDC_REMOVE_ALL, m_btnRemoveAll);
    DDX_Control(IDC_ADD_IMAGES, m_btnAddImages);
    DDX_Control(IDC_SET_VIEW, m_btnSetView);
    DDX_Control(IDC_LIST_FILES, m_listFiles);
    DDX_Control(IDC_EDIT_OUTPUT, m_editOutput);
    DDX_Control(IDC_BROWSE, m_btnBrowse);
    DDX_Control(IDC_ADD_FOLDER, m_btnAddFolder);
    DDX_Control(IDC_AXIMAGE_INPUT, m_axImage);
}

void CDlgAddFiles::MessageMap()
{
    OnClicked(IDC_ADD_IMAGES, &CDlgAddFiles::OnAddImages);
    OnClicked(IDC_REMOVE, &CDlgAddFiles::OnRemove);
    OnClicked(IDC_REMOVE_ALL, &CDlgAddFiles::OnRemoveAll);
    OnClicked(IDC_BROWSE, &CDlgAddFiles::OnBrowse);
    OnClicked(IDC_SET_VIEW, &CDlgAddFiles::OnSetView);
    OnClicked(IDC_ADD_FOLDER, &CDlgAddFiles::OnAddFolder);
    // The drop signal is connected only when the list control exists and is a CDropListCtrl.
    if (auto* list = FindControlAs<CDropListCtrl>(this, IDC_LIST_FILES))
        connect(list, &CDropListCtrl::AddDroppedFile, this, &CDlgAddFiles::OnAddDroppedFile);
    OnCommand(ID_MENU_ADDIMAGES, &CDlgAddFiles::OnMenuAddImages);
    OnCommand(ID_MENU_REMOVE, &CDlgAddFiles::OnMenuRemove);
    OnCommand(ID_MENU_REMOVEALL, &CDlgAddFiles::OnMenuRemoveAll);
    OnCommand(ID_MENU_ADDFOLDER, &CDlgAddFiles::OnMenuAddFolder);
    OnClicked(IDC_SIDE_PICTURE_1, &CWizardPage::OnBannerClicked);
}

bool CDlgAddFiles::OnInitDialog()
{
    CWizardPage::OnInitDialog();

    // The page-1 control only reads sizes; it is never seen.
    m_axImage->hide();

    const QString headings[] = {tr("Image Name"), tr("Path"), tr("Image Size (in bytes)"), tr("Image Type"),
                                tr("Image Resolution")};
    // headings is indexed by the column number, so the column constants must run from 0 up to 4 in
    // the order of these headings.
    for (int column = CDropListCtrl::kNameColumn; column <= CDropListCtrl::kResolutionColumn; ++column)
        m_listFiles->InsertColumn(column, headings[column], 200);
    m_listFiles->SetGridLines(true); // rows are selected whole already

    m_btnAddFolder->setToolTip(tr("Add Images from selected folder"));
    m_btnAddImages->setToolTip(tr("Add Images in the List"));
    m_btnRemove->setToolTip(tr("Removes the selected file(s) from the List"));
    m_btnRemoveAll->setToolTip(tr("Removes all files from the List"));
    m_btnSetView->setToolTip(tr("Set the current look"));
    m_btnBrowse->setToolTip(tr("Select output location"));

    // Without an application object the list gets no image list and rows show no icons.
    if (CWizardApp* app = AfxGetApp())
        m_listFiles->SetImageList(app->m_imageList);

    const std::pair<QPushButton*, int> pictures[] = {
        {m_btnSetView, IDB_SETVIEW}, {m_btnAddFolder, IDB_ADDFOLDER}, {m_btnAddImages, IDB_ADDIMAGES},
        {m_btnRemove, IDB_REMOVE},   {m_btnRemoveAll, IDB_REMOVEALL}, {m_btnBrowse, IDB_BROWSE},
    };
    for (const auto& [button, bitmap] : pictures)
        button->setIcon(QIcon(LoadBitmap(bitmap)));
    return true;
}

bool CDlgAddFiles::OnSetActive()
{
    return ActivateWithNext(false); // the first page has no Back
}

bool CDlgAddFiles::IsNotInList(const QString& name, const QString& folder)
{
    const int count = m_listFiles->GetItemCount();
    for (int row = 0; row < count; ++row) {
        // Both the name and the folder must match exactly; the message is shown for the first
        // match only.
        if (m_listFiles->GetItemText(row, CDropListCtrl::kNameColumn) == name
            && m_listFiles->GetItemText(row, CDropListCtrl::kPathColumn) == folder) {
            AppMessageBox(u'"' + name + u'"' + tr(" file already exists in the List"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

void CDlgAddFiles::OnRemove()
{
    if (m_listFiles->GetItemCount() == 0) {
        AppMessageBox(tr("There are no files in the list         "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Searching from -1 gives the first selected row, or -1 when no row is selected.
    if (m_listFiles->GetNextSelectedItem(-1) == -1) {
        AppMessageBox(tr("Please select a file to remove from the List "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The row that moves into the place of the last removed one takes the selection, or the new
    // last row when the removed one was last.
    int kept = 0;
    // row does not advance after a delete, since the next row moves into its index. With rows 0 to
    // 4 and rows 1 and 3 selected: row 1 goes (kept 1), old row 3 is now at 2 and goes (kept 2),
    // and the old row 4, now at 2, is selected.
    for (int row = 0; row < m_listFiles->GetItemCount();) {
        if (m_listFiles->IsItemSelected(row)) {
            m_listFiles->DeleteItem(row);
            kept = row;
        } else {
            ++row;
        }
    }
    // When the last row was removed, kept equals the new count: removing row 2 of three leaves two
    // rows, so row 1 is selected.
    if (kept == m_listFiles->GetItemCount())
        --kept;
    m_listFiles->SelectItem(kept);
}

void CDlgAddFiles::OnRemoveAll()
{
    if (m_listFiles->GetItemCount() == 0) {
        AppMessageBox(tr("There are no files in the list         "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_listFiles->DeleteAllItems();
}

void CDlgAddFiles::OnMenuAddFolder()
{
    OnAddFolder();
}

void CDlgAddFiles::OnMenuAddImages()
{
    OnAddImages();
}

void CDlgAddFiles::OnMenuRemove()
{
    OnRemove();
}

void CDlgAddFiles::OnMenuRemoveAll()
{
    OnRemoveAll();
}

void CDlgAddFiles::OnSetView()
{
    CDlgSetView dlgSetView;
    // The look changes only when the person closes the dialog with OK.
    if (dlgSetView.DoModal() == IDOK)
        GetSheet()->ApplyLook(dlgSetView.m_nLook);
}

void CDlgAddFiles::OnBrowse()
{
    const QString folder = BrowseForFolder(true);
    if (!folder.isEmpty())
        m_editOutput->setText(folder);
}

// Each refusal returns -1, which keeps the wizard on this page.
LRESULT CDlgAddFiles::OnWizardNext()
{
    const QString invalidLocation = tr("Please enter valid Saving Path     ");
    if (m_listFiles->GetItemCount() == 0) {
        AppMessageBox(tr("Please add files and then click Next   "), MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    m_strOutput = m_editOutput->text();
    if (EndsWithReservedName(m_strOutput) || m_strOutput.isEmpty() || !QFileInfo::exists(m_strOutput)) {
        AppMessageBox(invalidLocation, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    if (EndsDoubled(m_strOutput)) {
        // The same message as above, without the information icon.
        AppMessageBox(invalidLocation, MB_OK);
        return -1;
    }
    // Making a folder proves that the location is a writable folder; one that holds an entry of
    // the probe's name already is refused, and that entry is left alone.
    const QString probe = m_strOutput + u'/' + kProbeFolder;
    if (!QDir().mkdir(probe)) {
        AppMessageBox(tr("Unable to create File. Please select a valid Output Location"), MB_OK);
        return -1;
    }

    // The lists are rebuilt from scratch, so coming back to this page and pressing Next again does
    // not add the rows twice.
    m_arrNames.clear();
    m_arrFolders.clear();
    m_arrTypes.clear();
    for (int row = 0; row < m_listFiles->GetItemCount(); ++row) {
        m_arrNames.append(m_listFiles->GetItemText(row, CDropListCtrl::kNameColumn));
        m_arrFolders.append(m_listFiles->GetItemText(row, CDropListCtrl::kPathColumn));
        m_arrTypes.append(m_listFiles->GetItemText(row, CDropListCtrl::kTypeColumn));
    }
    // The separator is added only after the checks and the probe, so the sheet always gets a
    // folder ending with '/'.
    if (!m_strOutput.endsWith(u'/'))
        m_strOutput += u'/';
    CWizardSheet* sheet = GetSheet();
    // The sheet receives pointers to these members, not copies; the next Next rebuilds them in
    // place.
    sheet->SetInputLists(&m_arrNames, &m_arrFolders, &m_arrTypes);
    sheet->SetOutputFolder(m_strOutput);

    // The probe folder is removed only after the sheet has its lists; the result of removing it is
    // not checked.
    QDir().rmdir(probe);
    // The base page decides the move to the next page.
    return CWizardPage::OnWizardNext();
}
