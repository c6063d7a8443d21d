// The printed record of the game being played or just finished: the header with the rules and the
// result, every turn with its roll, cube action and men moved, page by page with a footer.
#pragma once

#include <string>
#include <vector>

namespace gamerecord {
inline constexpr int _columnUnit = 10;
inline constexpr int _linePitch = 11;
inline constexpr int _linesPerPage = 62;
} // namespace gamerecord

// One text of the record: its page (1..), left edge, line (baseline at line x pitch), size and face.
struct PrintedText {
    int page = 1;
    int x = 0;
    int line = 0;
    int size = 10;
    bool bold = false;
    bool underline = false;
    std::string text;
};

// The whole record as it is printed, in the order it is drawn.
std::vector<PrintedText> printedGameRecord(const std::string& date);
// The result line of the header and of the end of the record.
std::string gameRecordResultLine();
// The roll text of a turn.
std::string gameRecordRollText(int turn);

void printGame();
// The companions of printGame, writing into the record being built.
void printTakenBackAndSetups(std::vector<PrintedText>& out, int page, int unit, int pitch, int line);
void printMoveTableHeader(std::vector<PrintedText>& out, int page, int unit, int pitch, int line);
int printPageFooter(std::vector<PrintedText>& out, int unit, int pitch, int page, const std::string& date);
