#pragma once
#include <QString>
#include <cstdint>

using BYTE = std::uint8_t;

// The choices of the size and effects pages, as the sheet holds them for the run page and the run
// page copies them. A value counts only while the flag or mode that governs it is on.
struct ConversionSettings {
    BYTE m_bStretchByPercent = 0;
    int m_nStretchPercent = 0;
    BYTE m_bWidthGiven = 0;
    int m_nTargetWidth = 0;
    BYTE m_bHeightGiven = 0;
    int m_nTargetHeight = 0;
    int m_nFlip = 0;
    int m_nRotationDegrees = 0;
    int m_nRotation = 0;
    int m_nResizePolicy = 0;
    BYTE m_bColorizeOn = 0;
    int m_nHue = 0;
    int m_nSaturation = 0;
    BYTE m_bLightOn = 0;
    int m_nBrightness = 0;
    int m_nContrast = 0;
    BYTE m_bJpegQualityOn = 0;
    int m_nJpegQuality = 0;
    int m_nOutputFormat = 0;
    BYTE m_bNamingOn = 0;
    int m_nNamingMode = 0;
    QString m_strPrefix;
    QString m_strSuffix;
};
