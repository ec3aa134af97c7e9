#pragma once

// The program's owner-drawn push button: a bitmap from the program's
// resources, drawn with one colour made transparent, and an optional caption
// beside, above or below it. The widget stays a QPushButton, so clicks, keys,
// focus and accessibility work as for any button; only its painting is
// replaced.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <memory>

#include "dialog/controls.h"

class QObject;
class QPainter;

// Layout flags.
inline constexpr int IBS_TEXT = 0x01;       // lay out a caption and a focus area
inline constexpr int IBS_RIGHT = 0x02;      // image at the right edge
inline constexpr int IBS_VCENTER = 0x04;    // image centred vertically, caption beside it
inline constexpr int IBS_BOTTOM = 0x08;     // image at the bottom, caption above it
inline constexpr int IBS_HCENTER = 0x10;    // image centred horizontally
inline constexpr int IBS_FOCUSTEXT = 0x20;  // focus rectangle around the caption area

// Item state bits of a drawing request.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

// A rectangle by its edges, right and bottom exclusive. Unlike QRect it keeps
// a left edge that lies right of the right edge as it is: the layout can
// produce such rectangles, and they must compare as computed.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct ImageButtonLayout {
    LayoutRect image;
    LayoutRect text;
    LayoutRect focus;
    friend bool operator==(const ImageButtonLayout&, const ImageButtonLayout&) = default;
};

// Where image, caption and focus rectangle go in a client area of
// clientSize for a bitmap of bitmapSize, by the IBS_ flags in nLayout.
ImageButtonLayout LayoutImageButton(int nLayout, QSize clientSize, QSize bitmapSize);

// One drawing request: what to draw on, where, and in which state.
struct DRAWITEMSTRUCT {
    UINT itemState = 0;  // ODS_ bits
    QPainter* hDC = nullptr;
    QRect rcItem;
};

class CImageButton : public CButton {
   public:
    CImageButton();
    ~CImageButton() override;
    CImageButton(const CImageButton&) = delete;
    CImageButton& operator=(const CImageButton&) = delete;

    // Attaches to a push button and takes over its painting.
    void Attach(QWidget* widget) override;

    // Stores the flags only; the layout follows at the next SetBitmap or
    // resize.
    BOOL SetLayoutFlags(int nLayout);
    // Loads bitmap nBitmapId; pixels of crMask become transparent. FALSE when
    // there is no such bitmap, after the previous one has been dropped.
    BOOL SetBitmap(int nBitmapId, QColor crMask);

    int GetLayoutFlags() const { return m_nLayout; }
    BOOL IsLoaded() const { return m_bLoaded; }
    QSize GetBitmapSize() const { return m_bmInfo; }
    ImageButtonLayout GetLayout() const { return {m_rectImage, m_rectText, m_rectFocus}; }

    virtual void DrawItem(const DRAWITEMSTRUCT& dis);

   protected:
    void OnSetFocus();
    void OnSysColorChange();
    void OnSize();

   private:
    class EventHook;

    void RecalcLayout();
    void MakeDisabledImage();
    void Invalidate();

    QSize m_bmInfo;
    QPixmap m_hDisabledBitmap;
    QPixmap m_imageList;  // the bitmap with the mask colour transparent
    BOOL m_bLoaded = FALSE;
    int m_nLayout = IBS_TEXT | IBS_VCENTER | IBS_FOCUSTEXT;
    LayoutRect m_rectImage;
    LayoutRect m_rectText;
    LayoutRect m_rectFocus;
    QColor m_crText;

    std::unique_ptr<QObject> m_hook;
};
