# The small layer that stands in for the Windows frameworks: wizard frame, pages, dialogs made
# from templates, message box, shell and number helpers.
target_sources(tarnwick_core PRIVATE
  platform/Commands.cpp
  platform/Dialog.cpp
  platform/DialogTemplate.cpp
  platform/FileDialogs.cpp
  platform/GroupBox.cpp
  platform/HeaderCtrl.cpp
  platform/HyperLink.cpp
  platform/ImageList.cpp
  platform/ListCtrl.cpp
  platform/Menu.cpp
  platform/MessageBox.cpp
  platform/Numbers.cpp
  platform/PictureStatic.cpp
  platform/PropertyPage.cpp
  platform/PropertySheet.cpp
  platform/Resources.cpp
  platform/Shell.cpp
  platform/Sleep.cpp
  platform/SpinButtonCtrl.cpp
  platform/UiThread.cpp
)
