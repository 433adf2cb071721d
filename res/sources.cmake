# Dialog templates (as data), pictures and icons.
target_sources(tarnwick_core PRIVATE
  res/DialogAbout.cpp
  res/DialogAddFiles.cpp
  res/DialogImageEffects.cpp
  res/DialogImageSettings.cpp
  res/DialogOutput.cpp
  res/DialogSetView.cpp
  res/Menus.cpp
  res/Templates.cpp
  res/res.qrc
)
