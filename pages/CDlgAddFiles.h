#pragma once
#include "pages/CWizardPage.h"

#include <QString>
#include <QStringList>

class CAxImage;
class CDropListCtrl;
class QLineEdit;
class QPushButton;

// Page 1: the input images and the output location.
class CDlgAddFiles : public CWizardPage {
    Q_OBJECT
public:
    CDlgAddFiles();
    ~CDlgAddFiles() override;

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void DoDataExchange() override;
    void MessageMap() override;
    QWidget* CreateControl(const ControlTemplate& c, QWidget* parent) override;
    bool OnInitDialog() override;

private:
    // Asks for a folder: the output location (destination) or a folder of images to add (source).
    // Returns its full path ending with the separator, or an empty text when the person cancelled
    // or chose a place outside the file system (after saying so).
    QString BrowseForFolder(bool destination);
    // True when no row holds this name and folder (letter case counts); otherwise says so.
    bool IsNotInList(const QString& name, const QString& folder);
    // Appends one input row; the page-1 control holds the file's image.
    void InsertInputRow(int index, const QString& name, const QString& folder, const QString& sizeText,
                        const QString& type);

    // The three ways of adding images: a folder, the open-file chooser and a dropped file.
    void OnAddFolder();
    void OnAddImages();
    void OnAddDroppedFile(const QString& path);
    void OnRemove();
    void OnRemoveAll();
    void OnBrowse();
    void OnSetView();
    void OnMenuAddFolder();
    void OnMenuAddImages();
    void OnMenuRemove();
    void OnMenuRemoveAll();

    CAxImage* m_axImage = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnRemoveAll = nullptr;
    QPushButton* m_btnAddImages = nullptr;
    QPushButton* m_btnSetView = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnAddFolder = nullptr;
    CDropListCtrl* m_listFiles = nullptr;
    QLineEdit* m_editOutput = nullptr;
    QString m_strOutput;
    // The input lists that Next hands to the sheet: column 0, 1 and 3 of every row, in list order.
    QStringList m_arrNames;
    QStringList m_arrFolders;
    QStringList m_arrTypes;
};
