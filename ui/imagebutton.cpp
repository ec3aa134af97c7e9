#include "ui/imagebutton.h"

BOOL CImageButton::SetLayoutFlags(int) { return TRUE; }
BOOL CImageButton::SetBitmap(int, QColor) { return FALSE; }
