#include "dialog/imagebutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

// Centres a span of `size` in `extent` when it fits, at least 4 from the
// start; otherwise it stays where it was.
void Centre(int extent, int size, int& start, int& end) {
    const int room = extent - (end - start);
    if (room <= 0) return;
    start = std::max(room / 2, 4);
    end = start + size;
}

}  // namespace

ImageButtonLayout LayoutImageButton(int nLayout, QSize clientSize, QSize bitmapSize) {
    const int cw = clientSize.width();
    const int ch = clientSize.height();
    const int w = bitmapSize.width();
    const int h = bitmapSize.height();
    ImageButtonLayout out;
    LayoutRect& image = out.image;
    image = {6, 6, 6 + w, 6 + h};

    if (nLayout & IBS_RIGHT) {
        image.left = cw - w - 6;
        image.right = image.left + w;
    }
    if (nLayout & IBS_VCENTER) {
        Centre(ch, h, image.top, image.bottom);
    } else if (nLayout & IBS_BOTTOM) {
        image.top = std::max(ch - h - 6, 6);
        image.bottom = image.top + h;
    }
    if (nLayout & IBS_HCENTER) Centre(cw, w, image.left, image.right);
    if (!(nLayout & IBS_TEXT)) return out;

    LayoutRect& text = out.text;
    LayoutRect& focus = out.focus;
    if (nLayout & IBS_VCENTER) {
        text.top = 6;
        text.bottom = ch - 6;
        focus.top = 4;
        focus.bottom = ch - 4;
    } else if (nLayout & IBS_BOTTOM) {
        text.top = 6;
        text.bottom = image.top - 6;
        focus.top = 4;
        focus.bottom = image.top - 4;
    } else {
        text.top = image.bottom + 6;
        text.bottom = ch - 6;
        focus.top = image.bottom + 4;
        focus.bottom = ch - 4;
    }

    if ((nLayout & IBS_VCENTER) && (nLayout & IBS_RIGHT)) {
        text.left = 6;
        text.right = image.left - 6;
        focus.left = 4;
        focus.right = image.left - 4;
    } else if (nLayout & IBS_VCENTER) {
        text.left = image.right + 6;
        text.right = cw - 6;
        focus.left = image.right + 4;
        focus.right = cw - 4;
    } else {
        text.left = 6;
        text.right = cw - 6;
        focus.left = 4;
        focus.right = cw - 4;
    }
    return out;
}

// Sits in front of the push button's own event handling: paints the button
// in its place and passes on the notifications the layout depends on.
class CImageButton::EventHook : public QObject {
   public:
    explicit EventHook(CImageButton* owner) : m_owner(owner) {}

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button != m_owner->m_hWnd) return false;
        switch (event->type()) {
            case QEvent::Paint: {
                QPainter painter(button);
                DRAWITEMSTRUCT dis;
                dis.hDC = &painter;
                dis.rcItem = button->rect();
                if (button->isDown()) dis.itemState |= ODS_SELECTED;
                if (button->hasFocus()) dis.itemState |= ODS_FOCUS;
                if (!button->isEnabled()) dis.itemState |= ODS_DISABLED;
                m_owner->DrawItem(dis);
                return true;
            }
            case QEvent::Resize:
                m_owner->OnSize();
                break;
            case QEvent::FocusIn:
                m_owner->OnSetFocus();
                break;
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
                m_owner->OnSysColorChange();
                break;
            default:
                break;
        }
        return false;
    }

   private:
    CImageButton* m_owner;
};

CImageButton::CImageButton()
    : m_bmInfo(0, 0), m_crText(QApplication::palette().color(QPalette::WindowText)) {}

// Deleting the hook also takes it off the button, which the dialog may still
// be about to destroy.
CImageButton::~CImageButton() = default;

void CImageButton::Attach(QWidget* widget) {
    m_hook.reset();
    CButton::Attach(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        m_hook = std::make_unique<EventHook>(this);
        button->installEventFilter(m_hook.get());
    }
    MakeDisabledImage();
    RecalcLayout();
    Invalidate();
}

BOOL CImageButton::SetLayoutFlags(int nLayout) {
    m_nLayout = nLayout;
    return TRUE;
}

BOOL CImageButton::SetBitmap(int nBitmapId, QColor crMask) {
    if (m_bLoaded) {
        m_hDisabledBitmap = QPixmap();
        m_imageList = QPixmap();
        m_bLoaded = FALSE;
    }
    // A missing bitmap leaves the frame without an image; repaint so that the
    // image dropped above does not stay on screen.
    // On a screen of more than one device pixel a pixel the bitmap drawn at
    // twice the size, where there is one, so that its edges stay sharp.
    const qreal scale = m_hWnd ? m_hWnd->devicePixelRatioF() : qApp->devicePixelRatio();
    QImage bitmap;
    if (scale > 1.0 && bitmap.load(QStringLiteral(":/bitmaps/%1@2x.png").arg(nBitmapId)))
        bitmap.setDevicePixelRatio(2.0);
    else
        bitmap.load(QStringLiteral(":/bitmaps/%1.png").arg(nBitmapId));
    if (bitmap.isNull()) {
        Invalidate();
        return FALSE;
    }
    m_bmInfo = bitmap.deviceIndependentSize().toSize();
    QPixmap image = QPixmap::fromImage(bitmap.convertToFormat(QImage::Format_RGB32));
    image.setMask(image.createMaskFromColor(crMask, Qt::MaskInColor));
    m_imageList = image;
    m_bLoaded = TRUE;

    MakeDisabledImage();
    RecalcLayout();
    Invalidate();
    return TRUE;
}

// The disabled picture is the style's own disabled rendering of the masked
// image, so it follows the style and palette; it is rebuilt when they change.
void CImageButton::MakeDisabledImage() {
    m_hDisabledBitmap = QPixmap();
    if (!m_bLoaded) return;
    QStyleOption opt;
    QStyle* style = QApplication::style();
    if (m_hWnd) {
        opt.initFrom(m_hWnd);
        style = m_hWnd->style();
    }
    m_hDisabledBitmap = style->generatedIconPixmap(QIcon::Disabled, m_imageList, &opt);
}

void CImageButton::RecalcLayout() {
    const QSize client = m_hWnd ? m_hWnd->size() : QSize(0, 0);
    const ImageButtonLayout layout = LayoutImageButton(m_nLayout, client, m_bmInfo);
    m_rectImage = layout.image;
    m_rectText = layout.text;
    m_rectFocus = layout.focus;
}

void CImageButton::Invalidate() {
    if (m_hWnd) m_hWnd->update();
}

void CImageButton::OnSetFocus() { Invalidate(); }

void CImageButton::OnSysColorChange() {
    MakeDisabledImage();
    Invalidate();
}

void CImageButton::OnSize() {
    RecalcLayout();
    Invalidate();
}

namespace {

// A one-pixel frame along the inside of r.
void FrameRect(QPainter& p, const QRect& r, const QColor& color) {
    if (r.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace

void CImageButton::DrawItem(const DRAWITEMSTRUCT& dis) {
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    if (!button || !dis.hDC) return;
    QPainter& p = *dis.hDC;
    QStyle* style = button->style();
    const QPalette& pal = button->palette();
    // The widget's font is the dialog's unless one was set on the button.
    p.setFont(button->font());

    const QRect rectItem = dis.rcItem;
    QRect rectButton = rectItem;
    const bool bFocus = dis.itemState & ODS_FOCUS;
    const bool bDisabled = dis.itemState & ODS_DISABLED;
    const bool bPressed = dis.itemState & ODS_SELECTED;

    p.fillRect(rectItem, pal.button());
    if (bFocus) rectButton.adjust(1, 1, -1, -1);
    const QRect rectInner = rectButton.adjusted(3, 3, -3, -3);

    if (!bPressed) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.rect = rectButton;
        opt.state |= QStyle::State_Raised;
        opt.state &= ~QStyle::State_Sunken;
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, button);
    }
    if (!bDisabled) {
        if (bFocus) FrameRect(p, rectItem, Qt::black);
        if (bPressed) FrameRect(p, rectButton, Qt::black);
    }

    if (bFocus) {
        const QRect rectFocus = (m_nLayout & IBS_FOCUSTEXT) ? m_rectFocus.ToQRect() : rectInner;
        // With no caption the focus area can come out inverted; there is
        // nothing to surround then.
        if (rectFocus.isValid()) {
            QStyleOptionFocusRect opt;
            opt.initFrom(button);
            opt.rect = rectFocus;
            opt.backgroundColor = pal.color(QPalette::Button);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, button);
        }
    }

    if (m_bLoaded) {
        const int shift = bPressed ? 1 : 0;
        const QPoint at(m_rectImage.left + shift, m_rectImage.top + shift);
        const QPixmap& image = bDisabled ? m_hDisabledBitmap : m_imageList;
        if (!image.isNull()) p.drawPixmap(QRect(at, m_bmInfo), image);
    }

    const QString caption = button->text();
    QRect rectText = m_rectText.ToQRect();
    if (bPressed) rectText.translate(1, 1);
    if (caption.isEmpty() || !rectText.isValid()) return;
    constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (bDisabled) {
        p.setPen(pal.color(QPalette::Base));
        p.drawText(rectText.translated(1, 1), kTextFlags, caption);
        p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
        p.drawText(rectText, kTextFlags, caption);
    } else {
        p.setPen(m_crText);
        p.drawText(rectText, kTextFlags, caption);
    }
}
