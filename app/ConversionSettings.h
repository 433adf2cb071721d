#pragma once
#include <QString>
#include <cstdint>

using BYTE = std::uint8_t;

// The values of the list choices below are the indexes of their entries on the settings pages, in
// the order the pages fill them; the run reads the same numbers.

// How a size given in pixels may change the image (m_nResizePolicy).
enum ResizePolicy { kPolicyAlwaysResize = 0, kPolicyEnlarge = 1, kPolicyReduce = 2 };

// m_nFlip.
enum Flip { kFlipNone = 0, kFlipHorizontally = 1, kFlipVertically = 2 };

// m_nRotation; only kRotationCustom turns by m_nRotationDegrees.
enum Rotation { kRotationNone = 0, kRotation90 = 1, kRotation180 = 2, kRotation270 = 3, kRotationCustom = 4 };

// m_nOutputFormat; kFormatSource keeps each input's own type.
enum OutputFormat { kFormatSource = 0, kFormatBmp = 1, kFormatJpeg = 2, kFormatTiff = 3, kFormatPng = 4 };

// m_nNamingMode, written together with m_bNamingOn: (0, kNamingOff), (1, kNamingPrefixSuffix) or
// (1, kNamingCounter).
enum NamingMode { kNamingOff = 0, kNamingPrefixSuffix = 1, kNamingCounter = 2 };

// The choices of the size and effects pages, as the sheet holds them for the run page and the run
// page copies them. A value counts only while the flag or mode that governs it is on.
struct ConversionSettings {
    BYTE m_bStretchByPercent = 0;
    int m_nStretchPercent = 0;
    BYTE m_bWidthGiven = 0;
    int m_nTargetWidth = 0;
    BYTE m_bHeightGiven = 0;
    int m_nTargetHeight = 0;
    int m_nFlip = kFlipNone;
    int m_nRotationDegrees = 0;
    int m_nRotation = kRotationNone;
    int m_nResizePolicy = kPolicyAlwaysResize;
    BYTE m_bColorizeOn = 0;
    int m_nHue = 0;
    int m_nSaturation = 0;
    BYTE m_bLightOn = 0;
    int m_nBrightness = 0;
    int m_nContrast = 0;
    BYTE m_bJpegQualityOn = 0;
    int m_nJpegQuality = 0;
    int m_nOutputFormat = kFormatSource;
    BYTE m_bNamingOn = 0;
    int m_nNamingMode = kNamingOff;
    QString m_strPrefix;
    QString m_strSuffix;
};
