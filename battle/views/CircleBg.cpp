#include "battle/views/CircleBg.h"

void CircleBg::StartMove(float) {}
void CircleBg::StopMove(bool) {}
void CircleBg::Start() {}
void CircleBg::Update() {}
