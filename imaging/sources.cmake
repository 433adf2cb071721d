# Sources of imaging/ in the core library.
target_sources(tarnwick_core PRIVATE
  imaging/CAxImage.cpp
  imaging/CImageControl.cpp
  imaging/ImageFormat.cpp
  imaging/ImageHeader.cpp
  imaging/PendingFile.cpp
)
