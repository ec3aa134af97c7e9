#include "dialog/windowstyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class WindowStyle : public QProxyStyle {
   public:
    explicit WindowStyle(QStyle* base)
        : QProxyStyle(base),
          m_ownGroupBoxes(
              baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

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
        const QRect clip = PaintedPart(painter, box.rect);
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

    // The part of `all` the painter paints on: a repaint of a control over
    // the box paints the box only under that control.
    static QRect PaintedPart(QPainter* painter, const QRect& all) {
        QRect part = all;
        if (const QPaintEngine* engine = painter->paintEngine()) {
            const QRegion system = engine->systemClip();
            if (!system.isEmpty())
                part &= painter->deviceTransform().inverted().mapRect(system.boundingRect());
        }
        if (painter->hasClipping()) part &= painter->clipBoundingRect().toAlignedRect();
        return part;
    }

    // Whether the base style is Fusion, whose group boxes this style draws.
    const bool m_ownGroupBoxes;
};

}  // namespace

QStyle* NewWindowStyle(QStyle* base) { return new WindowStyle(base); }

void UseWindowStyle() {
    QApplication::setStyle(NewWindowStyle(QStyleFactory::create(QApplication::style()->name())));
}
