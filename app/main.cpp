#include "app/CInstanceMutex.h"
#include "app/CWizardApp.h"

// The guard comes first, so the lock is taken before anything else of the program runs.
CInstanceMutex g_instanceMutex;
CWizardApp theApp(g_instanceMutex);

int main()
{
    theApp.InitInstance();
    return 0;
}
