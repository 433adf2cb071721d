# The list controls, the folder link and the desktop icons.
target_sources(tarnwick_core PRIVATE
  controls/CDropListCtrl.cpp
  controls/CFolderLinkButton.cpp
  controls/CResultListCtrl.cpp
  controls/CShellIcons.cpp
)
