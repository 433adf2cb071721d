#pragma once
#include "platform/PropertyPage.h"

#include <QString>
#include <QStringList>

// The exit question that Cancel asks on pages 1 to 3 and Finish asks on the run page.
inline const QString kExitQuestion = QStringLiteral("             Are you sure you want to Exit ?             ");

// Page 1: the input images and the output location.
class CDlgAddFiles : public CPropertyPage {
    Q_OBJECT
public:
    CDlgAddFiles();

    bool OnSetActive() override;
    bool OnQueryCancel() override;

    // Behaviours shared with the other pages: the click on the side picture opens the
    // product's web page; Cancel on pages 1 to 3 asks the exit question.
    static void OnBannerClicked();
    static bool QueryExit();

protected:
    void MessageMap() override;
};
