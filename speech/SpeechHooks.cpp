/*
 * Keeps one shared set of callbacks and calls them through a test for an empty one, falling back
 * to the board window or false where an answer is needed.
 */
#include "speech/SpeechHooks.h"

#include "model/Services.h"

namespace speech {

Hooks& hooks()
{
    static Hooks installed;
    return installed;
}

void resetHooks() { hooks() = Hooks{}; }

void call(const std::function<void()>& hook)
{
    // Calling an empty std::function throws std::bad_function_call, so the test is what lets a
    // hook be left out.
    if (hook) hook();
}

int activeDialog()
{
    auto& hook = hooks().activeDialog;
    return hook ? hook() : _boardWindow;
}

void setActiveDialog(int window)
{
    if (auto& hook = hooks().setActiveDialog) hook(window);
}

int previousDialog()
{
    auto& hook = hooks().previousDialog;
    return hook ? hook() : _boardWindow;
}

void setPreviousDialog(int window)
{
    if (auto& hook = hooks().setPreviousDialog) hook(window);
}

void closeActiveDialog() { call(hooks().closeActiveDialog); }

bool isButtonShown(int controlId)
{
    auto& hook = hooks().isButtonShown;
    return hook ? hook(controlId) : false;
}

bool isDrawerButtonEnabled(int controlId)
{
    auto& hook = hooks().isDrawerButtonEnabled;
    return hook ? hook(controlId) : false;
}

void selectSpeechModelForButtons() { call(hooks().selectSpeechModelForButtons); }

void clearStatusLine()
{
    // The text is cleared here even with no hook installed; the hook only adds to it.
    gStatusText.clear();
    call(hooks().clearStatusLine);
}

bool quitting()
{
    auto& hook = hooks().quitting;
    return hook ? hook() : false;
}

} // namespace speech
