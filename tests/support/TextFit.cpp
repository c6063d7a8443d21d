/*
 * Compares the text a window's controls hold with the space Qt leaves for it, and reports each
 * mismatch as text instead of failing a test itself. checkWindow walks the control ids and hands
 * each widget that is not hidden to a Checker, which tests its position first and then picks a
 * measuring method by control kind. Those methods work out the room from the widget or its style,
 * and most pass it to oneLine. Findings collect in one vector that checkWindow owns and the
 * Checker refers to. repeatedTitles makes its own walk over the same ids, while drawnLineWidths
 * ignores metrics and reads the pixels of a rendered widget.
 */
#include "tests/support/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

namespace textfit {

namespace {

// Control ids of the program's windows stay below this.
constexpr int kIdLimit = 2000;

std::string sizes(int needed, int room) { return std::to_string(needed) + " needed, " + std::to_string(room) + " there"; }

// A button title as drawn: "&&" shows one ampersand, a single one marks a mnemonic and is not drawn.
QString drawnTitle(const QString& title)
{
    QString shown;
    for (int k = 0; k < title.size(); ++k) {
        if (title[k] == '&') {
            // The bound is tested before the next character is read, so a lone "&" at the end is
            // simply dropped. Skipping the second of a pair keeps it from being taken as a
            // mnemonic mark: "A && B" gives "A & B", "&Open" gives "Open".
            if (k + 1 < title.size() && title[k + 1] == '&') shown += '&', ++k;
            continue;
        }
        shown += title[k];
    }
    return shown;
}

// The lines a text is meant to show: a CR, an LF or the pair ends a line; empty lines at the end show
// nothing.
QStringList linesOf(const QString& text)
{
    // The pair has to come first in the pattern; otherwise "a\r\nb" would split at both characters
    // and gain an empty line in the middle. At least one entry is kept, so an empty text yields
    // one empty line.
    QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
    while (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

class Checker {
public:
    // The vector is held by reference and must outlive the checker.
    Checker(int window, std::vector<Problem>& problems) : window_(window), problems_(problems) {}

    void control(int id, QWidget* widget)
    {
        // Set before any check runs, because inside() and add() take the control id from this
        // field.
        id_ = id;
        inside(widget);
        // The casts below are unchecked: they rely on the kind reported for an id matching the Qt
        // class of its widget. A new kind needs both its case and the right class here.
        switch (platform::controlKind(window_, id)) {
        case platform::ControlKind::staticText: label(static_cast<QLabel*>(widget)); break;
        case platform::ControlKind::pushButton: pushButton(static_cast<QPushButton*>(widget)); break;
        case platform::ControlKind::bevelButton: bevelButton(static_cast<QToolButton*>(widget)); break;
        case platform::ControlKind::checkBox: boxOrRadio(static_cast<QAbstractButton*>(widget), QStyle::SE_CheckBoxContents); break;
        case platform::ControlKind::radioButton: boxOrRadio(static_cast<QAbstractButton*>(widget), QStyle::SE_RadioButtonContents); break;
        case platform::ControlKind::popup: popup(static_cast<QComboBox*>(widget)); break;
        case platform::ControlKind::groupBox: groupBox(static_cast<QGroupBox*>(widget)); break;
        case platform::ControlKind::tabControl: tabs(static_cast<QTabBar*>(widget)); break;
        // Other kinds have had their position checked by now; their text is not measured.
        default: break;
        }
    }

private:
    int window_;
    int id_ = 0;
    std::vector<Problem>& problems_;

    void add(const QString& text, const std::string& what)
    {
        problems_.push_back(Problem{window_, id_, text.toStdString(), what});
    }

    // Inside the window and inside the control that holds it, where anything beyond is cut off.
    void inside(QWidget* widget)
    {
        QWidget* content = platform::windowContent(window_);
        // The widget's position is relative to its parent, so it is mapped to the content widget
        // before the two rectangles are compared. A control that exactly fills the window passes.
        const QRect inWindow(widget->mapTo(content, QPoint(0, 0)), widget->size());
        const QString text = QString::fromStdString(platform::getControlText(window_, id_));
        if (!content->rect().contains(inWindow))
            add(text, "lies outside the window: " + rectText(inWindow) + " in " + rectText(content->rect()));
        // geometry() is already in the parent's coordinates and needs no mapping. A control placed
        // directly in the content was covered by the test above and is not reported twice.
        QWidget* parent = widget->parentWidget();
        if (parent != content && parent != nullptr && !parent->rect().contains(widget->geometry()))
            add(text, "lies outside its container: " + rectText(widget->geometry()) + " in " + rectText(parent->rect()));
    }

    static std::string rectText(const QRect& r)
    {
        return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height()) + ")";
    }

    // One line of text, never wrapped, in the room the control draws it in.
    void oneLine(const QWidget* widget, const QString& text, const QRect& room)
    {
        if (text.isEmpty()) return;
        const QFontMetrics metrics(widget->font());
        const QStringList lines = linesOf(text);
        // A line break is a problem of its own here; the pieces are still measured one by one, so
        // a text can be reported for the break and again for its width.
        if (lines.size() > 1) add(text, "holds a line break but shows one line");
        for (const QString& line : lines) {
            const int advance = metrics.horizontalAdvance(line);
            if (advance > room.width()) add(text, "is too wide: " + sizes(advance, room.width()));
        }
        // The height of a single line is compared, however many breaks the text holds. A text
        // exactly as tall as the room fits.
        if (metrics.height() > room.height()) add(text, "is too tall: " + sizes(metrics.height(), room.height()));
    }

    void label(QLabel* label)
    {
        const QString text = label->text();
        if (text.isEmpty()) return;
        // The room left after the label's frame and margins, not its whole rectangle.
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (!label->wordWrap()) {
            // Made for one line, or for the lines its text breaks into, each shown whole.
            const QStringList lines = linesOf(text);
            for (const QString& line : lines) {
                const int advance = metrics.horizontalAdvance(line);
                if (advance > room.width()) add(text, "is too wide for its one-line control: " + sizes(advance, room.width()));
            }
            // Line spacing is height plus leading, and the last line needs no leading below it.
            // With a height of 14 and a leading of 2, three lines need 3 * 16 - 2 = 46 pixels.
            const int height = static_cast<int>(lines.size()) * metrics.lineSpacing() - metrics.leading();
            if (height > room.height()) add(text, "is too tall: " + sizes(height, room.height()));
            return;
        }
        int height = 0;
        int widest = 0;
        for (const QString& line : linesOf(text)) {
            // The rectangle has the label's real width but is over a million pixels tall, so
            // wrapping depends on the width alone. An empty line is measured as a blank, as it
            // would otherwise add no height.
            const QRect bounds = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                      Qt::TextWordWrap | Qt::AlignLeft, line.isEmpty() ? " " : line);
            height += bounds.height();
            widest = std::max(widest, bounds.width());
        }
        // Wrapping breaks between words, so a result wider than the room means that a single word
        // does not fit.
        if (widest > room.width()) add(text, "has a word too wide: " + sizes(widest, room.width()));
        // The wording depends on whether the control could show two lines at all. With a font
        // height of 14, needing 28 in a room of 20 is an unwanted wrap; needing 42 in a room of 30
        // is a lack of lines.
        if (height > room.height())
            add(text, (height >= 2 * metrics.height() && room.height() < 2 * metrics.height()
                           ? "wraps onto a line its one-line control cannot show: "
                           : "needs more lines than its control shows: ") +
                          sizes(height, room.height()));
    }

    void pushButton(QPushButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style is asked for the contents rectangle, so the room follows the style in use,
        // without its bevel and padding.
        oneLine(button, drawnTitle(button->text()),
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    }

    void bevelButton(QToolButton* button)
    {
        // Half the style's button margin is taken off each side: a margin of 6 leaves a room 6
        // pixels narrower and lower than the button.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2;
        oneLine(button, drawnTitle(button->text()), button->rect().adjusted(margin, margin, -margin, -margin));
    }

    void boxOrRadio(QAbstractButton* button, QStyle::SubElement contents)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The contents element passed in is the part beside the mark, so the mark's own width does
        // not count as room for the title.
        oneLine(button, drawnTitle(button->text()), button->style()->subElementRect(contents, &option, button));
    }

    void popup(QComboBox* box)
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // Each item is measured, not just the current one, since any of them may be chosen later.
        // Item texts are taken as they stand, without mnemonic handling.
        for (int item = 0; item < box->count(); ++item) oneLine(box, box->itemText(item), room);
    }

    void groupBox(QGroupBox* box)
    {
        if (box->title().isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QFontMetrics metrics(box->font());
        const int advance = metrics.horizontalAdvance(drawnTitle(box->title()));
        // The label's left inset is assumed on the right as well: a box 200 wide whose label
        // starts at 8 gives 184. A negative inset counts as 0 so that it cannot widen the room.
        const int room = box->width() - std::max(0, label.left()) * 2;
        if (advance > room) add(box->title(), "title is too wide: " + sizes(advance, room));
    }

    void tabs(QTabBar* bar)
    {
        for (int tab = 0; tab < bar->count(); ++tab)
            if (!bar->rect().contains(bar->tabRect(tab)))
                add(bar->tabText(tab), "tab does not fit its bar: " + rectText(bar->tabRect(tab)) + " in " +
                                           rectText(bar->rect()));
    }
};

} // namespace

std::vector<Problem> checkWindow(int window)
{
    std::vector<Problem> problems;
    // A missing window has to be a problem; an empty list would read as a window where everything
    // fits.
    if (!platform::windowExists(window)) {
        problems.push_back(Problem{window, 0, {}, "window does not exist"});
        return problems;
    }
    Checker checker(window, problems);
    for (int id = 0; id < kIdLimit; ++id) {
        QWidget* widget = platform::controlWidget(window, id);
        // isHidden() is true for a widget hidden itself, not for one whose parent is hidden.
        // Testing isVisible() instead would leave out the controls on panes that are not showing.
        if (widget == nullptr || widget->isHidden()) continue;
        checker.control(id, widget);
    }
    return problems;
}

std::vector<Problem> repeatedTitles(int window)
{
    std::vector<Problem> problems;
    // A title a person acts on or reads a group by; static texts count only against these, as a table's
    // cells repeat by nature.
    struct Shown {
        int id;
        QString text;
        bool title;
    };
    std::vector<Shown> shown;
    for (int id = 0; id < kIdLimit; ++id) {
        QWidget* widget = platform::controlWidget(window, id);
        if (widget == nullptr || widget->isHidden()) continue;
        QString text;
        bool title = true;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = drawnTitle(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget)) text = drawnTitle(box->title());
        else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            // Each tab is entered separately under the id of its bar, so two tabs of one bar can
            // repeat each other. The bar itself gets no entry.
            for (int tab = 0; tab < bar->count(); ++tab) shown.push_back({id, drawnTitle(bar->tabText(tab)).simplified(), true});
            continue;
        }
        else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text(), title = false;
        // Line breaks and runs of blanks become one blank, so a title broken over two lines still
        // equals the same words on one line.
        text = text.simplified();
        // Texts without a letter, such as numbers, dashes or nothing at all, are no titles to tell
        // apart.
        if (!text.contains(QRegularExpression("[[:alpha:]]"))) continue;
        shown.push_back({id, text, title});
    }
    // Each pair is compared once and reported at the later control. Three equal titles therefore
    // give three problems: second with first, third with first and third with second.
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if ((shown[a].title || shown[b].title) && shown[a].text.compare(shown[b].text, Qt::CaseInsensitive) == 0)
                problems.push_back(Problem{window, shown[b].id, shown[b].text.toStdString(),
                                           "repeats the title of control " + std::to_string(shown[a].id)});
    return problems;
}

std::string describe(const std::vector<Problem>& problems)
{
    std::string text;
    for (const Problem& p : problems)
        text += "window " + std::to_string(p.window) + " control " + std::to_string(p.control) + " \"" + p.text +
                "\" " + p.what + "\n";
    return text;
}

std::vector<int> drawnLineWidths(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    std::vector<int> widths;
    bool inked = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = 0;
        // One past the last dark pixel, so 0 is free to mean a row without ink. Dark frames and
        // marks count as ink just like letters.
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) right = x + 1;
        // The first inked row after a blank one opens a new band, and the rows that follow widen
        // it. Rows reaching 0, 12, 15, 0, 9 give the widths 15 and 9.
        if (right > 0 && !inked) widths.push_back(0);
        if (right > 0) widths.back() = std::max(widths.back(), right);
        inked = right > 0;
    }
    return widths;
}

int drawnLines(QWidget* widget) { return static_cast<int>(drawnLineWidths(widget).size()); }

} // namespace textfit
