/*
 * Resets the board's records by calling each part's own reset, and clears the pip-count text
 * measure and the board-file image builder.
 */
#include "board/BoardReset.h"

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardImages.h"
#include "board/BoardWindowServices.h"
#include "board/DiceDrawing.h"

void resetBoardRecords()
{
    resetBoardWindowServiceRecords();
    resetBoardImageRecords();
    resetBoardGeometryRecords();
    resetBoardCoordinatesRecords();
    setPipCountTextMeasure(nullptr);
    setBoardFileImageBuilder(nullptr);
    resetDiceDrawingRecords();
}
