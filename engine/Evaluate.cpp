#include "engine/Evaluate.h"

float blotScore = 0;
float blockScore = 0;
float distrScore = 0;
float pointsScore = 0;
float barScore = 0;
float menOutOfPlayScore = 0;
float miscScore = 0;
