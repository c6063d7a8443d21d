/*
 * Passes the board window's requests to functions installed in one shared table; where an entry is
 * empty, nothing happens or the neutral answer is given: 0, or the caller's default.
 */
#include "board/BoardHooks.h"

namespace boardhooks {

Hooks& hooks()
{
    static Hooks table;
    return table;
}

void resetHooks() { hooks() = Hooks{}; }

int checkEndOfMove(int flag) { return hooks().checkEndOfMove ? hooks().checkEndOfMove(flag) : 0; }

void takeBackMove(int piece, const BoardRect& held)
{
    if (hooks().takeBackMove) hooks().takeBackMove(piece, held);
}

void call(const std::function<void()>& hook)
{
    if (hook) hook();
}

bool ask(const std::function<bool()>& hook, bool otherwise) { return hook ? hook() : otherwise; }

} // namespace boardhooks
