# The four wizard pages, and the rules of a run that the run page applies.
target_sources(tarnwick_core PRIVATE
  pages/CDlgAddFiles.cpp
  pages/CDlgAddFilesAdding.cpp
  pages/CDlgImageEffects.cpp
  pages/CDlgImageSettings.cpp
  pages/CDlgOutputPage.cpp
  pages/CDlgOutputPageRun.cpp
  pages/ConversionRules.cpp
  pages/CWizardPage.cpp
)
