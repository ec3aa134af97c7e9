#pragma once

// Placeholder until the owner-drawn image button lands.

#include <QColor>

#include "ui/controls.h"

class CImageButton : public CButton {
public:
    BOOL SetLayoutFlags(int nLayout);
    BOOL SetBitmap(int nBitmapId, QColor crMask);
};
