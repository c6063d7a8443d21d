// What holds in every state of the program, read from its records and its windows as they stand. Each
// check returns the faults it sees, one line each, empty when all holds.
#pragma once

#include <string>
#include <vector>

namespace acceptance {

// What the checks remember from one step to the next.
struct Watch {
    int games = 0;                 // games started so far, as the program counts them
    std::string lastStatusOfGame;  // the status line when the last game ended
    bool waitingForNewGame = false;
    int frontChecked = -1;         // the window in front whose texts were last measured
    std::string status;            // the status line at the last check
};

// Each side has fifteen men, every man stands where its place says, no place holds both sides.
std::vector<std::string> menFaults();
// Every man the game record says was moved went forward by a die of its turn's roll, or by less only
// into the tray, and no die carried two men.
std::vector<std::string> recordFaults();
// The board window, and the buffer it is redrawn from, show what the records hold; where they do not,
// the window's picture and the board composed afresh are written to `pictureFolder` (when given).
std::vector<std::string> pictureFaults(const std::string& pictureFolder = {});
// Each man is drawn in its side's colour, on the points, the bars and in the trays, and the human's side
// has the light men unless the colours are swapped.
std::vector<std::string> colourFaults();
// The board's buttons are those the state of the turn calls for, each one shown is on the board, usable
// and clear of the others, and the records of what is shown agree with the windows.
std::vector<std::string> buttonFaults();
// The board's buttons and the drawer's carry the titles and help tags of the language in use, and the
// row under the board stands where its layout puts it: each control where its rectangle is recorded,
// Roll, Done and Undo Roll centred under the board's middle, Info at the right end, the status line in
// its frame left of them.
std::vector<std::string> controlRowFaults();
// The drawer, when open, holds both names, both scores and its six buttons, and its last-turn line
// reads as a move of the dice it names.
std::vector<std::string> drawerFaults();
// Possible-move lights only while a human has men to move.
std::vector<std::string> boardMarkFaults();
// The side to move bears off next to its own home board.
std::vector<std::string> layoutFaults();
// Each man moved in the last turn and in the turn under way went as far as the dice its move record says
// it used, in every direction and mode of play.
std::vector<std::string> pipsFaults();
// The texts of the window in front fit their controls.
std::vector<std::string> frontWindowTextFaults(Watch& watch);
// The status line is not left from an earlier game, nor asks a question no window waits to hear answered,
// and a pip count or rolls left put on it reads each side's own numbers under its label.
std::vector<std::string> statusFaults(Watch& watch);
// The human's turn under way is the open turn record's: its side, its dice on the board, the dice its
// moves used greyed and their pips counted as moved, and a finished move waiting for Done shows Done.
std::vector<std::string> turnFaults();
// The program waits for input only where the user has an enabled way to go on.
std::vector<std::string> waitingFaults();
// At rest, the dialog focus is on the window in front, the menus are on over the bare board and off
// under a dialog, and the board is not left busy.
std::vector<std::string> focusFaults();

// A move notation as the drawer writes it ("13/7* 8/7", "Bar/22 24/18(2)") read back: each move's
// distance the mover's way, `upward` for a mover whose numbers rise, the bar and off at the ends. Faults
// for moves that go backwards or a total beyond the dice.
std::vector<std::string> notationFaults(const std::string& dicePart, const std::string& moves, bool upward);

} // namespace acceptance
