# The four wizard pages.
target_sources(tarnwick_core PRIVATE
  pages/CDlgAddFiles.cpp
  pages/CDlgAddFilesAdding.cpp
  pages/CDlgImageEffects.cpp
  pages/CDlgImageSettings.cpp
  pages/CDlgOutputPage.cpp
)
