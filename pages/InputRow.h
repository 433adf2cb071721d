#pragma once

// The columns of page 1's input list: one row per input image.
enum InputColumn {
    kColName,       // file name with its extension
    kColPath,       // the folder that holds it
    kColSize,       // length in bytes
    kColType,       // the extension without the dot
    kColResolution, // width " x " height
};
