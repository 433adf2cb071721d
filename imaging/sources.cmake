# Sources of imaging/ in the core library.
target_sources(tarnwick_core PRIVATE
  imaging/CAxImage.cpp
  imaging/CImageControl.cpp
  imaging/ImageFile.cpp
  imaging/ImageFormat.cpp
  imaging/ImageHeader.cpp
  imaging/ImageOperations.cpp
  imaging/ImageWriter.cpp
  imaging/MemoryBudget.cpp
  imaging/PendingFile.cpp
  imaging/QtCodec.cpp
)
