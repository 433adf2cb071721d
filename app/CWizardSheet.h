/*
 * Declares the wizard window and the store its pages share. The constructor adds the page members
 * in wizard order: add files, image settings, image effects, then output. A page writes its
 * choices through the setters, and the run page reads them back through the getters. Everything in
 * the store lives as long as the sheet. The three input lists are only borrowed: the sheet keeps
 * their pointers but never owns or frees them.
 */
#pragma once
#include "app/ConversionSettings.h"
#include "pages/CDlgAddFiles.h"
#include "pages/CDlgImageEffects.h"
#include "pages/CDlgImageSettings.h"
#include "pages/CDlgOutputPage.h"
#include "platform/PropertySheet.h"

#include <QIcon>
#include <QStringList>

class QPushButton;

// The program's one window: the four pages in wizard order, the About button at the bottom left,
// the keyboard rules, and the store through which the pages hand their values on.
class CWizardSheet : public CPropertySheet {
    Q_OBJECT
public:
    // Hands selectPage to CPropertySheet, adds the four pages, loads the frame icon and turns on
    // the minimize button; CWizardApp builds it with no parent and page 0.
    CWizardSheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CWizardSheet() override;

    // The hand-over store. Page 1 leaves the input lists and the output folder, pages 2 and 3
    // the conversion settings; the run page reads them all.
    void SetInputLists(QStringList* names, QStringList* folders, QStringList* types)
    {
        // Only the pointers are kept, not copies of the lists, so whoever owns the lists must keep
        // them alive until the run page has read them; the default destructor does not delete
        // them.
        m_pInputNames = names;
        m_pInputFolders = folders;
        m_pInputTypes = types;
    }
    // Each of these returns null until SetInputLists has been called.
    QStringList* GetInputNames() const { return m_pInputNames; }
    QStringList* GetInputFolders() const { return m_pInputFolders; }
    QStringList* GetInputTypes() const { return m_pInputTypes; }
    void SetOutputFolder(const QString& folder) { m_outputFolder = folder; }
    QString GetOutputFolder() const { return m_outputFolder; }

    // No setter checks its value. Until a page sets a field, its getter returns the
    // ConversionSettings default: 0, or the first entry of the field's enum.
    void SetStretchByPercent(BYTE on) { m_settings.m_bStretchByPercent = on; }
    BYTE GetStretchByPercent() const { return m_settings.m_bStretchByPercent; }
    void SetStretchPercent(int percent) { m_settings.m_nStretchPercent = percent; }
    int GetStretchPercent() const { return m_settings.m_nStretchPercent; }
    void SetWidthGiven(BYTE on) { m_settings.m_bWidthGiven = on; }
    BYTE GetWidthGiven() const { return m_settings.m_bWidthGiven; }
    void SetTargetWidth(int width) { m_settings.m_nTargetWidth = width; }
    int GetTargetWidth() const { return m_settings.m_nTargetWidth; }
    void SetHeightGiven(BYTE on) { m_settings.m_bHeightGiven = on; }
    BYTE GetHeightGiven() const { return m_settings.m_bHeightGiven; }
    void SetTargetHeight(int height) { m_settings.m_nTargetHeight = height; }
    int GetTargetHeight() const { return m_settings.m_nTargetHeight; }
    void SetFlip(int flip) { m_settings.m_nFlip = flip; }
    int GetFlip() const { return m_settings.m_nFlip; }
    void SetRotationDegrees(int degrees) { m_settings.m_nRotationDegrees = degrees; }
    int GetRotationDegrees() const { return m_settings.m_nRotationDegrees; }
    void SetRotation(int rotation) { m_settings.m_nRotation = rotation; }
    int GetRotation() const { return m_settings.m_nRotation; }
    void SetResizePolicy(int policy) { m_settings.m_nResizePolicy = policy; }
    int GetResizePolicy() const { return m_settings.m_nResizePolicy; }
    void SetColorizeOn(BYTE on) { m_settings.m_bColorizeOn = on; }
    BYTE GetColorizeOn() const { return m_settings.m_bColorizeOn; }
    void SetHue(int hue) { m_settings.m_nHue = hue; }
    int GetHue() const { return m_settings.m_nHue; }
    void SetSaturation(int saturation) { m_settings.m_nSaturation = saturation; }
    int GetSaturation() const { return m_settings.m_nSaturation; }
    void SetLightOn(BYTE on) { m_settings.m_bLightOn = on; }
    BYTE GetLightOn() const { return m_settings.m_bLightOn; }
    void SetBrightness(int brightness) { m_settings.m_nBrightness = brightness; }
    int GetBrightness() const { return m_settings.m_nBrightness; }
    void SetContrast(int contrast) { m_settings.m_nContrast = contrast; }
    int GetContrast() const { return m_settings.m_nContrast; }
    void SetJpegQualityOn(BYTE on) { m_settings.m_bJpegQualityOn = on; }
    BYTE GetJpegQualityOn() const { return m_settings.m_bJpegQualityOn; }
    void SetJpegQuality(int quality) { m_settings.m_nJpegQuality = quality; }
    int GetJpegQuality() const { return m_settings.m_nJpegQuality; }
    void SetOutputFormat(int format) { m_settings.m_nOutputFormat = format; }
    int GetOutputFormat() const { return m_settings.m_nOutputFormat; }
    // Flag and mode change in one call, so no reader sees one of them updated without the other.
    void SetNaming(BYTE on, int mode)
    {
        m_settings.m_bNamingOn = on;
        m_settings.m_nNamingMode = mode;
    }
    BYTE GetNamingOn() const { return m_settings.m_bNamingOn; }
    int GetNamingMode() const { return m_settings.m_nNamingMode; }
    void SetPrefix(const QString& prefix) { m_settings.m_strPrefix = prefix; }
    // Prefix and suffix are returned by value, so a caller's edits do not reach the store.
    QString GetPrefix() const { return m_settings.m_strPrefix; }
    void SetSuffix(const QString& suffix) { m_settings.m_strSuffix = suffix; }
    QString GetSuffix() const { return m_settings.m_strSuffix; }

    // Switches the whole wizard to look number index (see Looks.h) and redraws it at once.
    bool ApplyLook(int index);

    // References to the page members themselves, which are valid as long as the sheet exists.
    CDlgAddFiles& AddFilesPage() { return m_pageAddFiles; }
    CDlgImageSettings& ImageSettingsPage() { return m_pageImageSettings; }
    CDlgImageEffects& ImageEffectsPage() { return m_pageImageEffects; }
    CDlgOutputPage& OutputPage() { return m_pageOutput; }

protected:
    // Switches the application to kStartupLook and fills the application's m_imageList with the
    // desktop's small icons; it returns 0 in every case.
    int OnCreate() override;
    bool OnInitDialog() override;
    // Returns true to swallow the key and false to let it through.
    bool PreTranslateMessage(QKeyEvent* event) override;
    void WinHelp() override;
    // Keeps the About button in the bottom-left corner whenever the sheet changes size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnAboutButton();

    // Loaded in the constructor; it becomes the window icon only in OnInitDialog.
    QIcon m_hIcon;
    // Members are built in this declaration order, which differs from the wizard order; only the
    // AddPage calls decide the order in which the pages appear.
    CDlgAddFiles m_pageAddFiles;
    CDlgOutputPage m_pageOutput;
    CDlgImageSettings m_pageImageSettings;
    CDlgImageEffects m_pageImageEffects;
    QStringList* m_pInputNames = nullptr;
    QStringList* m_pInputFolders = nullptr;
    QStringList* m_pInputTypes = nullptr;
    QString m_outputFolder;
    // Created as a child of the sheet in OnInitDialog and null until then, which is why
    // resizeEvent checks it; Qt's parent link deletes it together with the sheet.
    QPushButton* m_btnAbout = nullptr;
    // Held by value, so the settings stay valid for as long as the sheet does.
    ConversionSettings m_settings;
};
