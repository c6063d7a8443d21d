// Points, anchors and men out of play.
#pragma once

// menOutOfPlayScore: men piled on points 1..3 while higher home points are open.
void scoreMenOutOfPlay();
// The anchor kept in the opponent's home board or on its bar point.
void scoreAnchors();
// pointsScore from the held points' values, and the point-making terms of miscScore.
void scorePoints();
