#pragma once
#include "platform/ListCtrl.h"

// The run page's result list: one row per input image with its path, the converted name, the
// result and the error text, and a last column that is never shown and carries the input's type
// for the conversion. That column can be neither dragged open nor auto-sized from its divider;
// the others resize as usual.
class CResultListCtrl : public CListCtrl {
    Q_OBJECT
public:
    // The columns of a result row.
    enum Column {
        kSourceColumn,    // the full source path, with the file's icon
        kConvertedColumn, // the output name as the naming choice forms it
        kResultColumn,    // "Complete" after a save
        kErrorColumn,     // why the image was not converted
        kTypeColumn,      // hidden: the input's type text
    };

    explicit CResultListCtrl(QWidget* parent = nullptr);
};
