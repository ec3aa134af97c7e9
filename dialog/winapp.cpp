#include "dialog/winapp.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dialog/canvas.h"
#include "dialog/dialog.h"

namespace {
bool g_bTranslationsDeferred = false;
bool g_bTranslationsInstalled = false;
}  // namespace

void DeferQtTranslations() { g_bTranslationsDeferred = true; }

void NeedQtTexts() {
    if (!g_bTranslationsDeferred || g_bTranslationsInstalled) return;
    g_bTranslationsDeferred = false;
    InstallQtTranslations();
}

bool InstallQtTranslations() {
    if (g_bTranslationsInstalled) return true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        g_bTranslationsInstalled = true;
        return true;
    }
    delete translator;
    return false;
}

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
        if (icon == SP_ArrowLeft && !m_left.isNull()) return m_left;
        if (icon == SP_ArrowRight && !m_right.isNull()) return m_right;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (m_fusion ? element : PE_CustomBase) {
            case PE_FrameLineEdit:
            case PE_IndicatorCheckBox:
            case PE_IndicatorRadioButton:
                if (DrawKept(element, option, painter, widget)) return;
                break;
            case PE_PanelLineEdit:
            case PE_PanelItemViewRow:
                // Fusion leaves these to Qt's common style, after working out
                // the colours of its own frames at every call, and a month
                // view's repaint makes one call for each cell.
                m_fusion->QCommonStyle::drawPrimitive(element, option, painter, widget);
                return;
            default:
                break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

   private:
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
    // The base style when it is Fusion, whose drawing this style keeps.
    const QCommonStyle* const m_fusion;
    mutable std::vector<Kept> m_kept;
};

}  // namespace

QStyle* NewWindowStyle(QStyle* base) { return new WindowStyle(base); }

void UseWindowStyle() {
    QApplication::setStyle(NewWindowStyle(QStyleFactory::create(QApplication::style()->name())));
}

namespace {

// A key with its Shift, Ctrl and Alt state, as one hash key.
quint64 KeyChord(int key, int modifiers) {
    return static_cast<quint64>(static_cast<quint32>(key)) << 32 | static_cast<quint32>(modifiers);
}

}  // namespace

void CWinApp::Attach(CDialog* dlg, const std::vector<Accelerator>* accelerators) {
    m_pMainWnd = dlg;
    m_hAccel = accelerators;
    // Every key press of the program passes here: one lookup, not a scan.
    m_accelByKey.clear();
    if (accelerators)
        for (const Accelerator& a : *accelerators)
            m_accelByKey.insert(KeyChord(a.key, a.modifiers), &a);
    qApp->installEventFilter(this);
}

void CWinApp::Detach() {
    qApp->removeEventFilter(this);
    m_pMainWnd = nullptr;
}

void CWinApp::SetRegistryKey(const QString& key) { QCoreApplication::setOrganizationName(key); }

const Accelerator* CWinApp::FindAccelerator(const QKeyEvent* event) const {
    if (!m_hAccel) return nullptr;
    const int mods = static_cast<int>(event->modifiers() &
                                      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    return m_accelByKey.value(KeyChord(event->key(), mods), nullptr);
}

bool CWinApp::ProcessMessageFilter(int, QKeyEvent* event) {
    if (!m_pMainWnd) return false;
    const Accelerator* a = FindAccelerator(event);
    if (!a) return false;
    m_pMainWnd->OnCommand(a->command);
    return true;
}

bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
    // A context menu of Qt's own is about to be built.
    if (event->type() == QEvent::ContextMenu) NeedQtTexts();
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget != m_pMainWnd) {
            // Any other window (a box, a dialog of Qt's own) shows Qt's
            // texts; those made before the translation get it at once.
            NeedQtTexts();
            KeepFixedSizeWindowAlive(widget);
        }
    }
    return OnKeyEvent(watched, event);
}

bool CWinApp::OnKeyEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's keys; a box in front of it has its own.
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_pMainWnd || !widget || widget->window() != m_pMainWnd || (modal && modal != m_pMainWnd))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim our keys before a control does (a line edit wants Ctrl+X);
        // the key press that follows is then ours as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || FindAccelerator(key)) {
            event->accept();
            return true;
        }
        return false;
    }
    return PreTranslateMessage(watched, key);
}

bool CWinApp::PreTranslateMessage(QObject* watched, QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on like Tab (Shift+Enter like Shift+Tab) and never
        // presses the default button.
        const bool back = event->modifiers() & Qt::ShiftModifier;
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        m_pMainWnd->ShowWindowMenu();
        return true;
    }
    return ProcessMessageFilter(0, event);
}
