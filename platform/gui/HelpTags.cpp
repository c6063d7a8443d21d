#include "platform/gui/HelpTags.h"

#include <QString>
#include <QWidget>

#include "platform/gui/Controls.h"

namespace platform {

void setControlHelpTag(int window, int id, std::string_view text)
{
    QWidget* widget = controlWidget(window, id);
    if (!widget) return;
    // Qt takes rich text in tool tips that look like markup; escaping keeps the tag plain.
    const QString plain = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toHtmlEscaped();
    widget->setToolTip(plain.isEmpty() ? QString() : QStringLiteral("<p>") + plain + QStringLiteral("</p>"));
}

} // namespace platform
