#pragma once
#include "board/movable_object.h"

// An ice platform that touch controllers may move.
class MovableIcePlatform : public MovableObject {};
