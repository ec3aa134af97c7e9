#pragma once

// The dialog layer: a dialog whose controls are created from a template in
// dialog units, carry control numbers, and meet the dialog's members only
// through UpdateData and the DDX exchanges below.

#include <QDialog>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/oledatetime.h"
#include "dialog/controls.h"

class CDialog;

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
// The bits of a message box style that choose its icon.
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows the program's modal message box: one OK button, the icon of nType
// (exclamation unless a stop icon is asked for), titled with the program's
// name. Returns IDOK.
int AfxMessageBox(const QString& text, UINT nType = MB_OK | MB_ICONEXCLAMATION);

// A question with two answers of their own and "İptal", in a modal box with
// the question icon, titled like AfxMessageBox: IDYES for `yes`, IDNO for
// `no`, IDCANCEL for "İptal", Escape and the close box. "İptal" is the
// default button, so that Enter never picks an answer by accident. The hook
// below gets it as MB_YESNOCANCEL | MB_ICONQUESTION, and any answer other
// than IDYES and IDNO cancels.
int AfxQuestionBox(const QString& text, const QString& yes, const QString& no);

// Tests redirect message boxes here so that none ever blocks; an empty
// function restores the real box.
using MessageBoxHook = std::function<int(const QString& text, UINT nType)>;
void SetMessageBoxHook(MessageBoxHook hook);

// The application's name: the program file's name without its extension.
QString AfxGetAppName();

// Lets a window whose size is fixed be maximised all the same (Qt's title
// bar on Wayland offers it), so that the compositor does not end the
// program, and gives the window its own size back when it is restored.
// Once per window; the window must have been shown.
void KeepFixedSizeWindowAlive(QWidget* window);

class CDataExchange {
   public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Looks up a control and remembers it as the one a failure points at.
    QWidget* PrepareCtrl(int nIDC);
    // Ends the exchange: puts the focus on the last prepared control with its
    // text selected. The remaining exchanges do nothing.
    void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    bool m_bFailed = false;
    QWidget* m_pLastControl = nullptr;
};

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, QString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);

// Reads a signed decimal integer the way the exchange does: leading blanks,
// an optional sign, then digits up to the first other character. False when
// no digit follows or the number does not fit in 32 bits.
bool ParseDialogInt(const QString& text, int& value);

// One control of a dialog template: number, kind, text, place in dialog
// units and keyboard marks (tab stop, start of a group).
struct ControlTemplate {
    enum Kind {
        DatePicker,
        ImageButton,
        Radio,
        Edit,
        PushButton,
        DefPushButton,
        CheckBox,
        MonthCal,
        Label,
        ReadOnlyEdit,
        GroupBox,
        Progress,
        Icon,
        ValueLabel,  // a label that shows a value, named by another label
        StatusLine   // a label whose changing text assistive technology announces
    };
    enum Align { Left, Center, Right };
    int id;  // -1 for controls without a number
    Kind kind;
    const char* text;
    int x, y, w, h;
    bool tabStop;
    bool group;
    Align align = Left;
};

class CDialog : public QDialog {
    Q_OBJECT
   public:
    explicit CDialog(QWidget* parent = nullptr);
    ~CDialog() override;

    // Pull (TRUE: controls into members) or push (FALSE: members into
    // controls). Returns FALSE when a pull failed part-way.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Creates the window's controls and runs OnInitDialog, once.
    void Create();
    // Creates the dialog if needed and runs it modally.
    int DoModal();
    // The cancel path: Escape, the close box and the program's Exit command.
    virtual void OnCancel() { QDialog::reject(); }

    // Runs the handler of a control or menu command number, exactly as a
    // click on that control would. False for a number without a handler.
    virtual bool OnCommand(int /*nID*/) { return false; }
    // The window's own window menu, on Alt+Space.
    virtual void ShowWindowMenu() {}

    QWidget* GetDlgItem(int nID) const;

    // Focus handlers of a control: run when the keyboard focus moves into the
    // control and out of it, whether the user moved it (mouse, Tab, a
    // mnemonic) or the program did through GotoDlgCtrl, at once and whether
    // or not the window is active: Qt reports focus changes only to the
    // active window, and a window is inactive right after a modal box. A
    // visit to another window (a message box, another program) and back runs
    // none of them.
    void SetFocusHandlers(int nID, std::function<void()> onSetFocus,
                          std::function<void()> onKillFocus);
    // Moves the keyboard focus to a control, running the focus handlers of
    // the control that loses it and of the one that gains it before it
    // returns. With bReturning the focus comes back from a message box, so
    // the gaining control's handler runs even if it held the focus before.
    void GotoDlgCtrl(QWidget* control, bool bReturning = false);
    // The control that the focus handlers last saw gaining the focus.
    QWidget* FocusOwner() const { return m_pFocusOwner; }

    struct ControlInfo {
        int id;
        QWidget* widget;
        bool tabStop;
        bool group;
    };
    const std::vector<ControlInfo>& Controls() const { return m_controls; }

    // Dialog units of the dialog font into pixels.
    QRect MapDialogRect(int x, int y, int w, int h) const;

    // The area under the menu bar that holds the controls.
    QWidget* ClientArea() const { return m_client; }

   protected:
    virtual void CreateControls() {}
    virtual BOOL OnInitDialog();

    void SetDialogFont(const QFont& font);
    void SetClientSize(int widthDu, int heightDu);
    // Adds a control in template order, which is also the tab order.
    void AddControl(int id, QWidget* widget, const QRect& rectDu, bool tabStop, bool group);
    // Creates every control of a template, in its order.
    void CreateFromTemplate(const std::vector<ControlTemplate>& controls);

    void reject() override { OnCancel(); }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places a menu bar above the client area.
    void SetMenuBar(QWidget* menuBar);

   private:
    void LayoutClient();
    // The control of this dialog that w is or lies in; null for any other widget.
    QWidget* ControlOf(QWidget* w) const;
    // Runs the focus handlers of a move to control; true when they showed a
    // message box.
    bool OnFocusMoved(QWidget* control, bool bReturning);
    // Mouse presses anywhere in the application; true to take the press.
    bool OnMousePress(QWidget* target);
    class PressFilter;
    std::unique_ptr<PressFilter> m_pressFilter;

    struct FocusHandlers {
        QWidget* control;
        std::function<void()> onSetFocus;
        std::function<void()> onKillFocus;
    };
    std::vector<FocusHandlers> m_focusHandlers;
    QWidget* m_pFocusOwner = nullptr;
    bool m_bMovingFocus = false;
    // A focus move made by a mouse press showed a message box: that press
    // is not delivered, as a box takes the click from the control.
    bool m_bCancelPress = false;

    QWidget* m_client = nullptr;
    std::vector<ControlInfo> m_controls;
    QWidget* m_lastInChain = nullptr;
    int m_baseX = 8;
    int m_baseY = 16;
    QWidget* m_menuBar = nullptr;
    QSize m_clientSizePx;
    bool m_bCreated = false;
};
