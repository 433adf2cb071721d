#pragma once
#include "app/ConversionSettings.h"
#include "pages/CWizardPage.h"

#include <QString>
#include <QStringList>
#include <atomic>

class CAxImage;
class CFolderLinkButton;
class CResultListCtrl;
class QLabel;

// The worker of one run: fills the result list, converts every image in list order until the end
// or a confirmed stop, then closes the run. Its parameter is the page; the result is always 1.
unsigned ConvertThreadProc(void* pParam);

// Page 4: the run. Entering it makes a new run folder inside the output folder, copies the
// settings that are switched on and starts one worker; Next reads "&Stop" until the worker's
// last step and "&Finish" after it.
class CDlgOutputPage : public CWizardPage {
    Q_OBJECT
public:
    CDlgOutputPage();

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    bool OnQueryCancel() override;

    void SetRunning(bool running) { m_bRunning = running; }
    bool IsRunning() const { return m_bRunning; }
    void ShowBackButton();
    void SetFinishText();

    // Worker: converts the image of result row `row`, whose input file is fileName, and writes the
    // outcome into that row.
    void ConvertImage(int row, QString fileName);

    // The run folder of the current (or last) run, ending with "/", and the run's settings.
    QString GetRunFolder() const { return m_strRunFolder; }
    const ConversionSettings& GetSettings() const { return m_settings; }

protected:
    void DoDataExchange() override;
    void MessageMap() override;
    QWidget* CreateControl(const ControlTemplate& c, QWidget* parent) override;
    bool OnInitDialog() override;

private:
    friend unsigned ConvertThreadProc(void* pParam);

    // The three pauses of a run: on entering the page, and on the worker around the rows.
    static constexpr unsigned long kPauseMs = 500;

    void FitLabelBeforeLink();
    void CopySettings(const CWizardSheet& sheet);
    // Where the worker waits while the stop question is open.
    void WaitAtPausePoint() const { m_holdWorker.wait(true); }
    // The worker's way to the result list, whose rows belong to the user-interface thread.
    QString GetResultText(int row, int column);
    void SetResultText(int row, int column, const QString& text);
    // The worker's closing steps: the closing message, the link or the removal of the empty run
    // folder, and the end of the run.
    void CloseRun();

    QLabel* m_stcOutputLocation = nullptr;
    CFolderLinkButton* m_btnFolderLink = nullptr;
    CResultListCtrl* m_lstResults = nullptr;
    CAxImage* m_axImage = nullptr;
    std::atomic<bool> m_bRunning = false;
    std::atomic<bool> m_bAbort = false;
    std::atomic<bool> m_bAnyImageSaved = false;
    QStringList* m_pInputNames = nullptr;
    QStringList* m_pInputFolders = nullptr;
    QStringList* m_pInputTypes = nullptr;
    QString m_strRunFolder;
    ConversionSettings m_settings;
    std::atomic<bool> m_holdWorker = false;
};
