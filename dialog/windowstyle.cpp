#include "dialog/windowstyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dialog/abswitch.h"
#include "dialog/canvas.h"

namespace {

// The application's style: the platform's own, with two things kept instead
// of made anew.
class WindowStyle : public QProxyStyle {
   public:
    // The pictures are read once, here, before the window's fonts are
    // needed: both month views ask for both arrows.
    explicit WindowStyle(QStyle* base)
        : QProxyStyle(base),
          m_left(Drawn("left")),
          m_right(Drawn("right")),
          m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
                       ? qobject_cast<const QCommonStyle*>(baseStyle())
                       : nullptr) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (AbOff("arrows")) return QProxyStyle::standardIcon(icon, option, widget);
        if (icon == SP_ArrowLeft && !m_left.isNull()) return m_left;
        if (icon == SP_ArrowRight && !m_right.isNull()) return m_right;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (const auto* box = OwnGroupBox(control, option)) {
            DrawGroupBox(*box, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (const auto* box = OwnGroupBox(control, option)) {
            const GroupBoxGeometry g = GeometryOf(*box);
            switch (part) {
                case SC_GroupBoxFrame:
                    return g.frame;
                case SC_GroupBoxLabel:
                    return g.label;
                case SC_GroupBoxContents:
                    return g.contents;
                default:
                    break;
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (m_fusion ? element : PE_CustomBase) {
            case PE_FrameLineEdit:
            case PE_IndicatorCheckBox:
            case PE_IndicatorRadioButton:
                if (!AbOff("style") && DrawKept(element, option, painter, widget)) return;
                break;
            case PE_PanelLineEdit:
            case PE_PanelItemViewRow:
                // Fusion leaves these to Qt's common style, after working out
                // the colours of its own frames at every call, and a month
                // view's repaint makes one call for each cell.
                if (AbOff("panels")) break;
                m_fusion->QCommonStyle::drawPrimitive(element, option, painter, widget);
                return;
            default:
                break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

   private:
    // A group box this style draws: over Fusion, with a title or none, not
    // checkable and not flat.
    const QStyleOptionGroupBox* OwnGroupBox(ComplexControl control,
                                            const QStyleOptionComplex* option) const {
        if (control != CC_GroupBox || !m_ownGroupBoxes) return nullptr;
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (!box || (box->subControls & SC_GroupBoxCheckBox) ||
            (box->features & QStyleOptionFrame::Flat))
            return nullptr;
        return box;
    }

    struct GroupBoxGeometry {
        QRect label, frame, contents;
    };
    // The title at the top, a pixel down, centred or aligned as the box
    // says; the frame four pixels under the title's line, from the second
    // column to the last; the contents three pixels inside the frame, under
    // its line. Fusion placed them there in Qt 6.4.
    static GroupBoxGeometry GeometryOf(const QStyleOptionGroupBox& box) {
        GroupBoxGeometry g;
        const QRect all = box.rect;
        int frameTop = all.top();
        if (!box.text.isEmpty()) {
            const QSize title = box.fontMetrics.boundingRect(box.text).size() + QSize(2, 2);
            g.label = alignedRect(box.direction, box.textAlignment & Qt::AlignHorizontal_Mask,
                                  title, all);
            g.label.moveTop(all.top() + 1);
            frameTop += box.fontMetrics.height() + 4;
        }
        g.frame = QRect(QPoint(all.left() + 1, frameTop), all.bottomRight());
        g.contents = g.frame.adjusted(2, 1, -3, -3);
        return g;
    }

    // The frame one pixel wide, its corners left out, in the window's
    // colour a tenth darker, and the title as Fusion draws it. Whole
    // pixels, without antialiasing, so that every Qt draws the same; only
    // what the painter's clip lets through, which is often not the title.
    void DrawGroupBox(const QStyleOptionGroupBox& box, QPainter* painter,
                      const QWidget* widget) const {
        const GroupBoxGeometry g = GeometryOf(box);
        const QRect clip =
            painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : box.rect;
        if (box.subControls & SC_GroupBoxFrame) {
            const QColor line = box.palette.color(QPalette::Window).darker(111);
            const QRect f = g.frame;
            const QRect edges[] = {
                QRect(f.left() + 1, f.top(), f.width() - 2, 1),
                QRect(f.left() + 1, f.bottom(), f.width() - 2, 1),
                QRect(f.left(), f.top() + 1, 1, f.height() - 2),
                QRect(f.right(), f.top() + 1, 1, f.height() - 2),
            };
            for (const QRect& edge : edges)
                if (edge.intersects(clip)) painter->fillRect(edge, line);
        }
        if ((box.subControls & SC_GroupBoxLabel) && !box.text.isEmpty() &&
            g.label.intersects(clip)) {
            painter->setPen(QPen(box.palette.windowText(), 1));
            int alignment = int(box.textAlignment);
            if (!proxy()->styleHint(SH_UnderlineShortcut, &box, widget))
                alignment |= Qt::TextHideMnemonic;
            proxy()->drawItemText(painter, g.label,
                                  Qt::TextShowMnemonic | Qt::AlignLeft | alignment, box.palette,
                                  box.state & State_Enabled, box.text, QPalette::NoRole);
        }
    }

    // The pictures Qt's own style takes these icons from, in the sizes
    // there are.
    static QIcon Drawn(const char* name) {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(name));
        QIcon drawn;
        for (int size : {16, 32})
            if (QFile::exists(path.arg(size))) drawn.addFile(path.arg(size), QSize(size, size));
        return drawn;
    }

    // Fusion strokes an edit's frame as an antialiased rounded rectangle,
    // half of what an edit's repaint costs, and one input repaints up to ten
    // edits; check boxes and radio buttons are antialiased paths and
    // gradients. Each depends on nothing but its size, state and palette, so
    // it is drawn into a picture for each of them, as Fusion itself keeps its
    // buttons, and the picture is drawn after that. The first paint of a
    // look draws its picture too: drawn straight onto the window, soft edges
    // would blend a level of grey apart from later paints of the same look.
    bool DrawKept(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                  const QWidget* widget) const {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // The picture goes where the element would go, whole pixels away.
        const QTransform& to = painter->deviceTransform();
        // Fusion keeps pictures of whole controls (a date field with its
        // button) in pixmaps of its own: what it draws there is not kept twice.
        if ((!frame && !button) || option->rect.isEmpty() ||
            painter->device()->devType() == QInternal::Pixmap || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
            to.type() > QTransform::TxTranslate || to.dx() != std::trunc(to.dx()) ||
            to.dy() != std::trunc(to.dy()))
            return false;
        const Look look{int(element),
                        option->rect.size(),
                        painter->device()->devicePixelRatio(),
                        int(option->state),
                        option->palette.cacheKey(),
                        int(option->palette.currentColorGroup()),
                        int(option->direction),
                        option->fontMetrics.fontDpi(),
                        frame ? frame->lineWidth : 0,
                        frame ? frame->midLineWidth : 0,
                        frame    ? int(frame->features)
                        : button ? int(button->features)
                                 : 0,
                        frame ? int(frame->frameShape) : 0};
        auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                 [&](const Kept& k) { return k.look == look; });
        if (kept == m_kept.end()) {
            // A few sizes and states are all a window has; a palette change
            // leaves pictures that nothing asks for again.
            constexpr size_t kMaxKept = 48;
            if (m_kept.size() >= kMaxKept) m_kept.clear();
            PictureCanvas canvas(look.size, look.dpr, QImage::Format_ARGB32_Premultiplied,
                                 Qt::transparent);
            auto drawAtOrigin = [&](auto moved) {
                moved.rect = QRect(QPoint(), look.size);
                QProxyStyle::drawPrimitive(element, &moved, canvas.painter(), widget);
            };
            frame ? drawAtOrigin(*frame) : drawAtOrigin(*button);
            m_kept.push_back({look, canvas.Take()});
            kept = m_kept.end() - 1;
        }
        painter->drawImage(option->rect.topLeft(), kept->picture);
        return true;
    }

    struct Look {
        int element = 0;
        QSize size;
        qreal dpr = 1;
        int state = 0;
        qint64 palette = 0;
        int colourGroup = 0, direction = 0;
        qreal dpi = 0;
        int lineWidth = 0, midLineWidth = 0, features = 0, shape = 0;
        bool operator==(const Look&) const = default;
    };
    struct Kept {
        Look look;
        QImage picture;
    };

    const QIcon m_left, m_right;
    const bool m_ownGroupBoxes =
        AbOn("owngroup") &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    // The base style when it is Fusion, whose drawing this style keeps.
    const QCommonStyle* const m_fusion;
    mutable std::vector<Kept> m_kept;
};

}  // namespace

QStyle* NewWindowStyle(QStyle* base) { return new WindowStyle(base); }

void UseWindowStyle() {
    if (AbOff("windowstyle")) return;
    QApplication::setStyle(NewWindowStyle(QStyleFactory::create(QApplication::style()->name())));
}
