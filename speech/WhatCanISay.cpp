/*
 * Builds a list of phrases and lays it out as lines of static text in a modal window. whatCanISay
 * tests the active dialog and takes the list from phrasesToSay, which picks phrase sets by
 * language model; the roll and move lists are narrowed further by buttons, men and dice. Opening
 * overwrites the active and previous dialog, so closeWhatCanISayWindow has to follow to put
 * gSavedPreviousDialog back.
 */
#include "speech/WhatCanISay.h"

#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/ProgramConstants.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "speech/PhraseSets.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenMoves.h"

std::int16_t gSavedPreviousDialog = 0;

using namespace speech;

namespace {

int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }

// The stored count is clamped before it bounds a loop, so a negative count lists nothing and a
// large one stops at _maxEntries. Entries are numbered from 1.
int ownCount(int kind) { return std::clamp<int>(gPhraseSets[kind].count, 0, phrase::_maxEntries); }

void addAll(PhraseListRec& list, int kind)
{
    for (int n = 1; n <= ownCount(kind); ++n) list.add(gPhraseSets[kind].entries[n].phrase.view());
}

// The test for a value above 0 keeps two empty dice from passing as a double.
bool isDouble() { return gDice[0].value > 0 && gDice[0].value == gDice[1].value; }
bool unused(int die) { return gDice[die].used == kFalse; }

// Collects the distances the unused dice allow, with 0 meaning no candidate. A 5-2 roll with both
// dice unused gives 5, 2 and 7. For a double, die k stands for k + 1 times the value: 3-3 gives 3,
// 6, 9 and 12, and once die 3 is used 12 drops out. isDiceDistance then has the last word on each
// candidate, and the row names serve as the number words.
void addDistances(PhraseListRec& list)
{
    int candidates[4] = {0, 0, 0, 0};
    const int v0 = gDice[0].value, v1 = gDice[1].value;
    if (isDouble()) {
        if (unused(0)) candidates[0] = v0;
        for (int k = 1; k <= 3; ++k)
            if (unused(k)) candidates[k] = (k + 1) * v0;
    } else {
        if (unused(0)) candidates[0] = v0;
        if (unused(1)) candidates[1] = v1;
        if (unused(0) && unused(1)) candidates[2] = v0 + v1;
    }
    for (int candidate : candidates)
        if (candidate != 0 && isDiceDistance(candidate)) list.add(gRowNames[candidate].view());
}

} // namespace

void PhraseListRec::add(std::string_view phrase)
{
    if (count >= 60) return;
    // Counted up before storing because phrases starts at index 1.
    ++count;
    phrases[count] = phrase;
}

// Scans downward from 25, so the first owned row found is the highest; 0 means the side owns none.
int farthestManRow()
{
    for (int row = 25; row >= 1; --row)
        if (isOwnedBy(row, sideToMove())) return row;
    return 0;
}

int listRollCommands(PhraseListRec& list)
{
    const PhraseSetRec& roll = gPhraseSets[phrase::_rollSet];
    for (int n = 1; n <= ownCount(phrase::_rollSet); ++n) {
        std::string_view command = roll.entries[n].command.view();
        // Commands not named below stay listed; only these four depend on a button or on the move
        // index.
        bool listed = true;
        if (command == "Pass Cube") listed = isButtonShown(_passCubeButton);
        else if (command == "Instant Replay") listed = isDrawerButtonEnabled(_drawerReplayButton);
        else if (command == "Take back turn") listed = gGame.moveIndex > 1;
        else if (command == "Take back cube") listed = isButtonShown(_takeBackCubeButton);
        if (listed) list.add(roll.entries[n].phrase.view());
    }
    addAll(list, phrase::_infoSet);
    addAll(list, phrase::_common2Set);
    return list.count;
}

// Follows the two halves of a spoken move. Before a from-row is chosen it offers rows or "Bar";
// afterwards it offers distances, "Tray" and "Clear". A man on the bar suppresses the row names,
// leaving "Bar" as the only starting place.
int listMoveCommands(PhraseListRec& list)
{
    const PhraseSetRec& common4 = gPhraseSets[phrase::_common4Set];
    for (int n = 1; n <= ownCount(phrase::_common4Set); ++n)
        if (common4.entries[n].command.view() == "Take back move" && isButtonShown(_takeBackMoveButton))
            list.add(common4.entries[n].phrase.view());

    const bool fromChosen = gSpokenMove.fromRow != 0;
    if (fromChosen) {
        addDistances(list);
    } else if (gPoints[barPointOf(sideToMove())].count == 0) {
        for (int row = 1; row <= 24; ++row)
            if (isOwnedBy(row, sideToMove())) list.add(gRowNames[row].view());
    }

    // Known by their commands, so a phrase said differently from its command is offered all the same.
    const PhraseSetRec& move = gPhraseSets[phrase::_moveSet];
    for (int n = 1; n <= ownCount(phrase::_moveSet); ++n) {
        std::string_view command = move.entries[n].command.view();
        std::string_view words = move.entries[n].phrase.view();
        // The reverse of the roll list: a command not named below is left out.
        bool listed = false;
        if (command == "Bar") listed = !fromChosen && isOwnedBy(barPointOf(sideToMove()), sideToMove());
        else if (command == "Tray") listed = fromChosen && farthestManRow() < 7;
        else if (command == "Again") listed = isButtonShown(_takeBackMoveButton);
        else if (command == "Clear") listed = fromChosen;
        else if (command == "Suggestions" || command == "Make best move") listed = isButtonShown(_suggestionsButton);
        else if (command == "Undo roll") listed = isButtonShown(_undoRollButton);
        else if (command == "Done") listed = isButtonShown(_doneButton);
        if (listed) list.add(words);
    }

    const PhraseSetRec& info = gPhraseSets[phrase::_infoSet];
    for (int n = 1; n <= ownCount(phrase::_infoSet); ++n) {
        std::string_view words = info.entries[n].phrase.view();
        if (words != "Cube advice" || isButtonShown(_passCubeButton)) list.add(words);
    }
    addAll(list, phrase::_common2Set);
    return list.count;
}

// The order of the kinds in each case is the order of the lines in the window. A model without a
// case gives an empty list.
PhraseListRec phrasesToSay()
{
    PhraseListRec list;
    switch (languageModelSlot(gActiveLanguageModel)) {
    case srmodel::_rollModel: listRollCommands(list); break;
    case srmodel::_moveModel: listMoveCommands(list); break;
    case srmodel::_doneModel:
        for (int kind : {phrase::_infoSet, phrase::_common2Set, phrase::_common3Set, phrase::_common4Set})
            addAll(list, kind);
        break;
    case srmodel::_suggestModel:
        for (int kind : {phrase::_suggestionsSet, phrase::_infoSet, phrase::_common3Set}) addAll(list, kind);
        break;
    case srmodel::_concedeMultipleModel:
        for (int kind : {phrase::_concedeMultipleSet, phrase::_infoSet}) addAll(list, kind);
        break;
    case srmodel::_simpleDialogModel: addAll(list, phrase::_simpleDialogSet); break;
    case srmodel::_complexDialogModel:
        for (int kind : {phrase::_infoSet, phrase::_beaverSet, phrase::_common6Set}) addAll(list, kind);
        break;
    case srmodel::_endGameModel: addAll(list, phrase::_endGameSet); break;
    case srmodel::_matchPlayModel: addAll(list, phrase::_matchPlaySet); break;
    case srmodel::_newerVersionModel: addAll(list, phrase::_newerVersionSet); break;
    default: break;
    }
    return list;
}

void whatCanISay()
{
    // Other dialogs are ignored, this window included, so asking again while it is active cannot
    // overwrite the saved previous dialog.
    const int front = activeDialog();
    if (front != _boardWindow && front != _suggestionsWindow && front != _endGameWindow &&
        front != _newMatchWindow && front != _newerVersionWindow)
        return;
    const PhraseListRec list = phrasesToSay();

    using namespace platform;
    // Saved before setPreviousDialog replaces it with the covered window; closing depends on this
    // value.
    gSavedPreviousDialog = static_cast<std::int16_t>(previousDialog());
    setPreviousDialog(front);
    setActiveDialog(_whatCanISayWindow);
    if (windowExists(_whatCanISayWindow)) closeWindow(_whatCanISayWindow);
    // Each phrase takes 15 pixels, plus 14 for the margins: 10 phrases make a height of 164, and
    // the last line, starting at 142 and 19 high, ends at 161.
    createWindow(_whatCanISayWindow, WindowClass::movableModal, messageText(366), QSize(130, 15 * list.count + 14),
                 WindowPlacement::fromBoard(QPoint(0, 22)));
    windowHandlers(_whatCanISayWindow).closeBox = [] { whatCanISayWindowHandler(); };
    if (auto& live = hooks().setDialogButtonLive) {
        live(1, false);
        live(2, false);
    }
    TextStyle style;
    style.size = 12;
    for (int line = 1; line <= list.count; ++line)
        createStaticText(_whatCanISayWindow, 3 + line, QRect(5, 7 + 15 * (line - 1), 120, 19),
                         list.phrases[line].view(), style);
    showWindow(_whatCanISayWindow);
    if (windowExists(_boardWindow)) setCurrentOutputWindow(_boardWindow);
    call(hooks().installEmptyDialogHandler);
    call(hooks().setArrowCursor);
    call(hooks().disableMenus);
}

// The saved previous dialog is put back last, after closeActiveDialog has run, so it is the value
// that remains.
void closeWhatCanISayWindow()
{
    closeActiveDialog();
    if (platform::windowExists(_whatCanISayWindow)) platform::closeWindow(_whatCanISayWindow);
    setPreviousDialog(gSavedPreviousDialog);
}

void whatCanISayWindowHandler() { closeWhatCanISayWindow(); }

void resetWhatCanISayRecords() { gSavedPreviousDialog = 0; }
