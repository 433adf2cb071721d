# The application, the wizard sheet with its hand-over store, the About box and the looks.
target_sources(tarnwick_core PRIVATE
  app/CDlgAbout.cpp
  app/CDlgSetView.cpp
  app/CInstanceMutex.cpp
  app/CWizardApp.cpp
  app/CWizardSheet.cpp
  app/Looks.cpp
)
