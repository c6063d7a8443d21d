// The doubling cube in play: who may double, the human's and the computer's doubles and answers, the
// beaver, and the cube on the board.
#pragma once

bool mayDouble(int side);
bool humanMayDouble();
void humanDoubles();
bool computerTakeDecision();
void considerBeaver();
void beaverCube();
bool computerWantsToDouble();
bool computerWillDouble();
bool computerDoubles();
void offerDoubleToHuman();
void humanDropsDouble();
int cubeValueFromLevel(int level);
int cubePictureIndex(int value);
void drawCube();
void eraseCube();
