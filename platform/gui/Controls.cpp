/*
 * Puts Qt widgets behind pairs of window and control numbers. A creation function checks that the
 * number is free, finds the parent, builds the widget and enters a record; later calls look the
 * record up and cast its widget by kind. User actions arrive at one function, hit, which offers
 * them to the window's interceptor, then the control's handler, then the application's handler.
 * Popups, tabs and radio groups count their values from 1, with 0 for no choice. Rectangles are in
 * the coordinates of the window's content, even for a control embedded in another.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/SystemUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

// The record does not own its widget: the Qt parent does, and the QPointer turns null when the
// widget is destroyed. The kind decides which static_cast the value functions use, so it must
// match the class of the widget.
struct ControlRecord {
    ControlKind kind = ControlKind::userPane;
    QPointer<QWidget> widget;
    QWidget* frame = nullptr;  // the window the control was made in, to notice a reused number
    std::function<void()> handler;
    int menu = 0;
    QButtonGroup* group = nullptr;       // radio groups
    std::vector<int> radioIds;           // radio groups: their buttons in order
    int radioGroupId = 0;                // radio buttons: their group
    std::string labelText;               // static texts: the text as set, before line breaks were made
};

using Key = std::pair<int, int>;
std::map<Key, ControlRecord> gControls;
std::map<int, int> gDefaultButtons;
std::map<int, std::function<bool(int)>> gHitInterceptors;
ControlHitHandler gApplicationHitHandler;

ControlRecord* findControl(int window, int id)
{
    auto it = gControls.find({window, id});
    if (it == gControls.end()) return nullptr;
    // Stale records are dropped here, on lookup, rather than when a window closes. If window 3 is
    // closed and another is made under the same number, an old record for control 7 has a null
    // widget or a different frame, so it is erased and number 7 is free again. The returned
    // pointer survives the adding of other controls, because map entries do not move, but not the
    // removal of its own.
    if (it->second.widget.isNull() || it->second.frame != windowFrame(window)) {
        gControls.erase(it);
        return nullptr;
    }
    return &it->second;
}

void hit(int window, int id)
{
    HandlerScope scope;
    auto interceptor = gHitInterceptors.find(window);
    if (interceptor != gHitInterceptors.end()) {
        // Each function is copied before it is called: it may replace itself or remove its control
        // or interceptor, which would destroy the function while it runs. An interceptor that
        // returns true ends the hit here.
        auto test = interceptor->second;
        if (test(id)) return;
    }
    if (ControlRecord* record = findControl(window, id)) {
        if (record->handler) {
            auto handler = record->handler;
            handler();
            return;
        }
    }
    // Reached when the control has no handler of its own, or no longer exists. The handler is
    // given the number of the front window, not the one the hit came from.
    if (gApplicationHitHandler) {
        auto handler = gApplicationHitHandler;
        handler(frontWindow(), id);
    }
}

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A static text. One styled to elide shows what fits of a one-line text and an ellipsis, fitted again
// whenever its box or font changes.
class StaticText : public QLabel {
public:
    using QLabel::QLabel;
    void showText(const QString& text)
    {
        // The full text is kept apart because text() may hold the shortened one; fitting from that
        // could never bring back the lost end when the label grows.
        whole_ = text;
        fit();
    }
    void setElided(bool elided)
    {
        elided_ = elided;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) fit();
    }

private:
    void fit()
    {
        // Wrapped text and text with a line break are shown whole even when the style asks for an
        // ellipsis.
        const bool elide = elided_ && !wordWrap() && !whole_.contains(QLatin1Char('\n'));
        const QString shown = elide ? fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width()) : whole_;
        // Setting the same text again would cost a new layout and repaint on every resize.
        if (shown != text()) setText(shown);
    }
    QString whole_;
    bool elided_ = false;
};

// The program's texts end their lines with CR, a few with LF: a label shows each as a new line and gives
// the text back as the program set it, from its record: a progress window sets its texts many times a
// second, and a widget property costs a lookup by name each time.
void setLabelText(ControlRecord& record, QLabel* label, std::string_view text)
{
    // A StaticText must be set through showText. A plain setText would leave the old whole text in
    // place, and the next fit would bring it back.
    if (auto* shown = dynamic_cast<StaticText*>(label)) shown->showText(textWithLineBreaks(text));
    else label->setText(textWithLineBreaks(text));
    record.labelText = text;
}

Qt::Alignment alignmentOf(Justification justification)
{
    switch (justification) {
    case Justification::centre: return Qt::AlignHCenter;
    case Justification::right: return Qt::AlignRight;
    case Justification::left: break;
    }
    return Qt::AlignLeft;
}

// Where a new control goes: the window's content or the embedding control. Null when either is missing.
QWidget* parentFor(int window, int embedIn)
{
    if (embedIn == 0) return windowContent(window);
    ControlRecord* record = findControl(window, embedIn);
    return record ? record->widget.data() : nullptr;
}

QRect toLocal(QWidget* parent, int window, QRect rect)
{
    QWidget* content = windowContent(window);
    // A child is placed relative to its parent, so the parent's offset is taken off. With a pane
    // at (20, 30) in the content, a rectangle at (50, 70) becomes (30, 40). The parent has to lie
    // inside the content for mapTo to work.
    if (!content || parent == content) return rect;
    return rect.translated(-parent->mapTo(content, QPoint(0, 0)));
}

bool canCreate(int window, int id, int embedIn, QWidget*& parent)
{
    // A number already in use is refused instead of replaced, so a second creation under it
    // returns false and leaves the first control alone.
    if (!windowExists(window) || findControl(window, id)) return false;
    parent = parentFor(window, embedIn);
    return parent != nullptr;
}

ControlRecord& addRecord(int window, int id, ControlKind kind, QWidget* widget, QRect rect, QWidget* parent)
{
    // The geometry is set before the widget is shown, so it does not appear at a default place
    // first. The show is needed because a child made after its parent is visible stays hidden
    // otherwise.
    widget->setGeometry(toLocal(parent, window, rect));
    widget->show();
    ControlRecord& record = gControls[{window, id}];
    // Starts from an empty record, so callers must fill in the menu, group or label text after
    // this call, through the returned reference.
    record = ControlRecord{};
    record.kind = kind;
    record.widget = widget;
    record.frame = windowFrame(window);
    return record;
}

// A one-line field shows the start of its text, as a name is read from its first letter: Qt leaves the
// cursor at the end after a text is set or selected whole, and scrolls a long text to its end.
class LineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    void showText(const QString& text)
    {
        setText(text);
        setCursorPosition(0);
    }
    // Everything selected, with the cursor at the start.
    void selectWhole() { setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size())); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // Qt selects the whole text when the field is reached by Tab and leaves the cursor at the
        // end. Selecting it again from the other side brings the first letters back into view. A
        // partial selection is left alone.
        if (hasSelectedText() && selectedText() == text()) selectWhole();
    }
};

class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click checks a mixed box; only the program sets the mixed state.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

void fillFromMenu(QComboBox* box, int menu)
{
    // Separators take a row too, which keeps rows and menu items in step: in a menu of A, a
    // separator and B, B is item 3, row 2 and popup value 3. Leaving separators out would shift
    // every later value.
    QSignalBlocker block(box);
    box->clear();
    int count = countMenuItems(menu);
    for (int item = 1; item <= count; ++item) {
        if (isMenuItemSeparator(menu, item)) box->insertSeparator(box->count());
        else box->addItem(qtext(menuItemText(menu, item)));
    }
}

// A static text wraps only when it is tall enough for a second line: a one-line label shows its line
// whole rather than moving its last word to a line no one sees.
void updateWrapping(QWidget* widget)
{
    // With a line spacing of 16, a label 32 high wraps and one 31 high does not. The result
    // depends on both height and font, so it has to be worked out again when either changes.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setWordWrap(label->height() >= 2 * QFontMetrics(label->font()).lineSpacing());
}

void applyStyle(QWidget* widget, TextStyle style)
{
    // The order matters: wrapping is measured with the new font, and setElided further down reads
    // the wrapping to decide whether the text may be shortened.
    widget->setFont(fontFor(style.font, style.size, style.bold ? fontstyle::bold : fontstyle::plain));
    updateWrapping(widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setAlignment(alignmentOf(style.justification) | Qt::AlignTop);
    if (auto* text = dynamic_cast<StaticText*>(widget)) text->setElided(style.elideEnd);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setAlignment(alignmentOf(style.justification));
    // Without a colour the palette is left as it is, so a colour from an earlier style stays.
    if (style.colour) {
        QPalette palette = widget->palette();
        // fromRgba64 takes 16-bit components, and its alpha defaults to opaque.
        const QColor colour = QColor::fromRgba64(style.colour->red, style.colour->green, style.colour->blue);
        // Labels draw with WindowText and edit fields with Text, so both are set.
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        widget->setPalette(palette);
    }
}

bool createButtonLike(int window, int id, QRect rect, std::string_view title, int embedIn, bool bevel)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    QAbstractButton* button = nullptr;
    if (bevel) {
        auto* tool = new QToolButton(parent);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button = tool;
    } else {
        auto* push = new QPushButton(parent);
        // In a dialog, Qt lets an auto-default button answer the Return key by itself. The default
        // button is kept in gDefaultButtons instead.
        push->setAutoDefault(false);
        push->setDefault(false);
        button = push;
    }
    button->setText(toPlatformTitle(title));
    addRecord(window, id, bevel ? ControlKind::bevelButton : ControlKind::pushButton, button, rect, parent);
    // The connection carries the two numbers, not a record pointer, so hit looks the control up
    // afresh and cannot follow a pointer to an erased record.
    QObject::connect(button, &QAbstractButton::clicked, [window, id] { hit(window, id); });
    return true;
}

} // namespace

bool createPushButton(int window, int id, QRect rect, std::string_view title, int embedIn)
{
    return createButtonLike(window, id, rect, title, embedIn, false);
}

bool createBevelButton(int window, int id, QRect rect, std::string_view title, int embedIn)
{
    return createButtonLike(window, id, rect, title, embedIn, true);
}

bool createStaticText(int window, int id, QRect rect, std::string_view text, TextStyle style, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* label = new StaticText(parent);
    // Without this, QLabel would guess the format, and a text containing tags would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    // The record comes first because addRecord sets the height from which applyStyle decides on
    // wrapping.
    setLabelText(addRecord(window, id, ControlKind::staticText, label, rect, parent), label, text);
    applyStyle(label, style);
    return true;
}

bool createEditField(int window, int id, QRect rect, std::string_view text, bool multiLine, TextStyle style,
                     int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    QWidget* field = nullptr;
    if (multiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(qtext(text));
        field = edit;
    } else {
        auto* edit = new LineEdit(parent);
        edit->showText(qtext(text));
        field = edit;
    }
    applyStyle(field, style);
    addRecord(window, id, ControlKind::editField, field, rect, parent);
    return true;
}

bool createCheckBox(int window, int id, QRect rect, std::string_view title, int value, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* box = new CheckBox(parent);
    box->setText(toPlatformTitle(title));
    addRecord(window, id, ControlKind::checkBox, box, rect, parent);
    // The value is set through the record, so this must follow addRecord. The same holds for
    // popups and tabs.
    setControlValue(window, id, value);
    QObject::connect(box, &QAbstractButton::clicked, [window, id] { hit(window, id); });
    return true;
}

bool createRadioGroup(int window, int id, QRect rect, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* pane = new QWidget(parent);
    ControlRecord& record = addRecord(window, id, ControlKind::radioGroup, pane, rect, parent);
    // The pane owns the group object, so both go together and the record's plain pointer lasts as
    // long as the widget.
    record.group = new QButtonGroup(pane);
    record.group->setExclusive(true);
    return true;
}

bool addRadioButton(int window, int groupId, int id, QRect rect, std::string_view title)
{
    ControlRecord* group = findControl(window, groupId);
    if (!group || group->kind != ControlKind::radioGroup || findControl(window, id)) return false;
    QWidget* pane = group->widget;
    auto* button = new QRadioButton(pane);
    button->setText(toPlatformTitle(title));
    QButtonGroup* buttons = group->group;
    group->radioIds.push_back(id);
    // The position in the group, not the control number, is the button's value: the third button
    // added gives the group the value 3 even if its control number is 12. Removing a button does
    // not shorten radioIds, so a later one never gets a number already given out.
    buttons->addButton(button, static_cast<int>(group->radioIds.size()));
    ControlRecord& record = addRecord(window, id, ControlKind::radioButton, button, rect, pane);
    record.radioGroupId = groupId;
    // A click is reported for the group's number, so the handler belongs on the group; one set on
    // the button itself is not run by clicks.
    QObject::connect(button, &QAbstractButton::clicked, [window, groupId] { hit(window, groupId); });
    return true;
}

bool createPopup(int window, int id, QRect rect, int menu, int value, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* box = new QComboBox(parent);
    fillFromMenu(box, menu);
    ControlRecord& record = addRecord(window, id, ControlKind::popup, box, rect, parent);
    record.menu = menu;
    setControlValue(window, id, value);
    // activated is sent for a choice by the user, including the entry already chosen, and not when
    // the program changes the index.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), [window, id](int) { hit(window, id); });
    return true;
}

bool createTabControl(int window, int id, QRect rect, const std::vector<std::string>& titles, int value,
                      int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* tabs = new QTabBar(parent);
    for (const std::string& title : titles) tabs->addTab(toPlatformTitle(title));
    addRecord(window, id, ControlKind::tabControl, tabs, rect, parent);
    setControlValue(window, id, value);
    // Connected last: adding the first tab to an empty bar already changes the current tab, which
    // would otherwise count as a hit. A click on the tab already in front changes nothing and is
    // not reported.
    QObject::connect(tabs, &QTabBar::currentChanged, [window, id](int) { hit(window, id); });
    return true;
}

bool createUserPane(int window, int id, QRect rect, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    addRecord(window, id, ControlKind::userPane, new QWidget(parent), rect, parent);
    return true;
}

bool createGroupBox(int window, int id, QRect rect, std::string_view title, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* box = new QGroupBox(toPlatformTitle(title), parent);
    addRecord(window, id, ControlKind::groupBox, box, rect, parent);
    return true;
}

bool createSlider(int window, int id, QRect rect, int minimum, int maximum, int value, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* slider = new QSlider(rect.width() >= rect.height() ? Qt::Horizontal : Qt::Vertical, parent);
    // The range must come before the value, because setValue clamps to it: under Qt's default of 0
    // to 99, a value of 150 would be cut to 99.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    addRecord(window, id, ControlKind::slider, slider, rect, parent);
    // A drag is reported once, when the slider is let go. Steps by key or by page have no release,
    // so they are caught through actionTriggered, which skips the moves of a drag.
    QObject::connect(slider, &QSlider::sliderReleased, [window, id] { hit(window, id); });
    QObject::connect(slider, &QSlider::actionTriggered, slider, [window, id, slider](int action) {
        if (action == QAbstractSlider::SliderMove || slider->isSliderDown()) return;
        // The action is reported before the value moves.
        QTimer::singleShot(0, slider, [window, id] { hit(window, id); });
    });
    return true;
}

bool createSeparator(int window, int id, QRect rect, int embedIn)
{
    QWidget* parent = nullptr;
    if (!canCreate(window, id, embedIn, parent)) return false;
    auto* line = new QFrame(parent);
    line->setFrameShape(rect.width() >= rect.height() ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    addRecord(window, id, ControlKind::separator, line, rect, parent);
    return true;
}

bool controlExists(int window, int id) { return findControl(window, id) != nullptr; }

ControlKind controlKind(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    // A missing control also gives userPane; controlExists tells the two apart.
    return record ? record->kind : ControlKind::userPane;
}

void removeControl(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    // Deleting the widget also destroys the controls embedded in it. Their records stay until
    // findControl meets the null pointer and erases them.
    delete record->widget.data();
    gControls.erase({window, id});
}

int getControlValue(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return 0;
    QWidget* widget = record->widget;
    switch (record->kind) {
    case ControlKind::pushButton:
    case ControlKind::bevelButton: {
        auto* button = static_cast<QAbstractButton*>(widget);
        return (button->isDown() || button->isChecked()) ? 1 : 0;
    }
    case ControlKind::checkBox: {
        auto* box = static_cast<QCheckBox*>(widget);
        // A disabled box reads as 0 whatever mark it shows. The mark itself is kept, so the value
        // returns once the box is enabled.
        if (!box->isEnabled()) return 0;
        switch (box->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
        }
    }
    case ControlKind::radioGroup: {
        // checkedId gives -1 when no button is checked, which becomes 0 like the other kinds'
        // empty choice.
        int checked = record->group->checkedId();
        return checked < 0 ? 0 : checked;
    }
    case ControlKind::radioButton: return static_cast<QRadioButton*>(widget)->isChecked() ? 1 : 0;
    // An index of -1, nothing chosen, becomes 0 here without a separate test.
    case ControlKind::popup: return static_cast<QComboBox*>(widget)->currentIndex() + 1;
    case ControlKind::tabControl: return static_cast<QTabBar*>(widget)->currentIndex() + 1;
    case ControlKind::slider: return static_cast<QSlider*>(widget)->value();
    default: return 0;
    }
}

void setControlValue(int window, int id, int value)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    QWidget* widget = record->widget;
    // Keeps a change by the program from counting as a user action. A tab bar needs this most,
    // since currentChanged is sent for both.
    QSignalBlocker block(widget);
    switch (record->kind) {
    case ControlKind::pushButton: static_cast<QAbstractButton*>(widget)->setDown(value != 0); break;
    case ControlKind::bevelButton: {
        auto* button = static_cast<QAbstractButton*>(widget);
        // Qt ignores setChecked on a button that is not checkable. From the first set on, a click
        // by the user toggles the button as well.
        button->setCheckable(true);
        button->setChecked(value != 0);
        break;
    }
    case ControlKind::checkBox:
        static_cast<QCheckBox*>(widget)->setCheckState(value == 1 ? Qt::Checked
                                                       : value == 2 ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
        break;
    case ControlKind::radioGroup: {
        QAbstractButton* button = record->group->button(value);
        if (button) {
            button->setChecked(true);
        } else if (QAbstractButton* current = record->group->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for a moment. This branch runs for 0 and for any other value without a
            // button.
            record->group->setExclusive(false);
            current->setChecked(false);
            record->group->setExclusive(true);
        }
        break;
    }
    case ControlKind::radioButton:
        // A value of 0 does nothing here; clearing the choice goes through the group.
        if (value != 0) static_cast<QRadioButton*>(widget)->setChecked(true);
        break;
    case ControlKind::popup: {
        auto* box = static_cast<QComboBox*>(widget);
        // A value outside the list clears the choice: 5 in a popup of 4 rows sets the index to -1
        // and reads back as 0. A tab bar, by contrast, keeps its current tab for such a value.
        box->setCurrentIndex(value >= 1 && value <= box->count() ? value - 1 : -1);
        break;
    }
    case ControlKind::tabControl: {
        auto* tabs = static_cast<QTabBar*>(widget);
        if (value >= 1 && value <= tabs->count()) tabs->setCurrentIndex(value - 1);
        break;
    }
    case ControlKind::slider: static_cast<QSlider*>(widget)->setValue(value); break;
    default: break;
    }
}

void setControlRange(int window, int id, int minimum, int maximum)
{
    ControlRecord* record = findControl(window, id);
    // Other kinds ignore the call. If the current value lies outside the new range, Qt moves it to
    // the nearest end.
    if (record && record->kind == ControlKind::slider) static_cast<QSlider*>(record->widget.data())->setRange(minimum, maximum);
}

std::string getControlText(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return {};
    QWidget* widget = record->widget;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText().toStdString();
    // The label itself may show a shortened text with other line ends, so the text comes from the
    // record.
    if (qobject_cast<QLabel*>(widget)) return record->labelText;
    return getControlTitle(window, id);
}

void setControlText(int window, int id, std::string_view text)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    QWidget* widget = record->widget;
    // LineEdit declares no meta-object of its own, so it is told from a plain QLineEdit by
    // dynamic_cast, not qobject_cast. showText puts the cursor back at the start.
    if (auto* line = dynamic_cast<LineEdit*>(widget)) line->showText(qtext(text));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->setPlainText(qtext(text));
    else if (auto* label = qobject_cast<QLabel*>(widget)) setLabelText(*record, label, text);
    else setControlTitle(window, id, text);
}

std::string getControlTitle(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return {};
    QWidget* widget = record->widget;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return fromPlatformTitle(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return fromPlatformTitle(box->title());
    if (qobject_cast<QLabel*>(widget)) return record->labelText;
    return {};
}

void setControlTitle(int window, int id, std::string_view title)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    QWidget* widget = record->widget;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(toPlatformTitle(title));
    else if (auto* box = qobject_cast<QGroupBox*>(widget)) box->setTitle(toPlatformTitle(title));
    else if (auto* label = qobject_cast<QLabel*>(widget)) setLabelText(*record, label, title);
}

void setControlStyle(int window, int id, TextStyle style)
{
    if (ControlRecord* record = findControl(window, id)) applyStyle(record->widget, style);
}

void setEditFieldReadOnly(int window, int id, bool readOnly)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    if (auto* line = qobject_cast<QLineEdit*>(record->widget.data())) line->setReadOnly(readOnly);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(record->widget.data())) edit->setReadOnly(readOnly);
}

void setControlMenu(int window, int id, int menu)
{
    ControlRecord* record = findControl(window, id);
    if (!record || record->kind != ControlKind::popup) return;
    auto* box = static_cast<QComboBox*>(record->widget.data());
    // The choice is kept by position, not by text. Refilling the box would otherwise leave its
    // first row chosen. Value 3 stays 3 if the new menu has at least three items; with two it
    // becomes 0.
    int value = box->currentIndex() + 1;
    record->menu = menu;
    fillFromMenu(box, menu);
    setControlValue(window, id, value);
}

void enableControl(int window, int id)
{
    if (ControlRecord* record = findControl(window, id)) record->widget->setEnabled(true);
}

void disableControl(int window, int id)
{
    if (ControlRecord* record = findControl(window, id)) record->widget->setEnabled(false);
}

bool isControlEnabled(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    // Qt also reports a control as disabled when the control or window around it is, so this can
    // be false without a call to disableControl.
    return record && record->widget->isEnabled();
}

void showControl(int window, int id)
{
    if (ControlRecord* record = findControl(window, id)) record->widget->show();
}

void hideControl(int window, int id)
{
    if (ControlRecord* record = findControl(window, id)) record->widget->hide();
}

bool isControlShown(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    // isHidden looks at the control's own state, so a control inside a hidden pane or window still
    // counts as shown.
    return record && !record->widget->isHidden();
}

void focusControl(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    record->widget->setFocus(Qt::OtherFocusReason);
    // Done after the focus change, so that this selection is the one that stays. A multi-line
    // field gets the focus without a selection.
    if (auto* line = dynamic_cast<LineEdit*>(record->widget.data())) line->selectWhole();
}

QRect controlRect(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    QWidget* content = windowContent(window);
    if (!record || !content) return {};
    QWidget* widget = record->widget;
    // Mapped to the content's coordinates, so the result can be handed to moveControl unchanged,
    // even for an embedded control.
    return QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
}

void moveControl(int window, int id, QRect rect)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    QWidget* widget = record->widget;
    widget->setGeometry(toLocal(widget->parentWidget(), window, rect));
    // A new height can allow or rule out a second line.
    updateWrapping(widget);
}

void setDefaultButton(int window, int id) { gDefaultButtons[window] = id; }

int defaultButton(int window)
{
    auto it = gDefaultButtons.find(window);
    // The number is checked when read, not when set. It can therefore be set before the button is
    // made, and it gives 0 once the button is gone.
    return it == gDefaultButtons.end() || !controlExists(window, it->second) ? 0 : it->second;
}

void flashControl(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    if (!record) return;
    setControlValue(window, id, 1);
    // The sleep blocks the event loop, so the pressed look has to be drawn now or it would not be
    // seen.
    flushWindowRect(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Looked up again instead of reusing the record, which may have been erased since. If the
    // control is gone, the flash ends here.
    if (findControl(window, id)) {
        setControlValue(window, id, 0);
        flushWindowRect(window);
    }
}

void setApplicationControlHitHandler(ControlHitHandler handler) { gApplicationHitHandler = std::move(handler); }

void setControlHandler(int window, int id, std::function<void()> handler)
{
    // The control must already exist; otherwise the handler is dropped without notice. An empty
    // handler hands the control's hits back to the application's handler.
    if (ControlRecord* record = findControl(window, id)) record->handler = std::move(handler);
}

void setWindowHitInterceptor(int window, std::function<bool(int id)> interceptor)
{
    if (interceptor) gHitInterceptors[window] = std::move(interceptor);
    else gHitInterceptors.erase(window);
}

QWidget* controlWidget(int window, int id)
{
    ControlRecord* record = findControl(window, id);
    return record ? record->widget.data() : nullptr;
}

void resetControlRecords()
{
    // Only the records go; the widgets stay with their Qt parents.
    gControls.clear();
    gDefaultButtons.clear();
    gHitInterceptors.clear();
    gApplicationHitHandler = {};
}

} // namespace platform
