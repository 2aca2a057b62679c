#pragma once
#include "engine/scene/component.h"

// Marks an object that touch controllers may move; carries no behaviour of its own.
class MovableObject : public engine::Component {
public:
    ~MovableObject() override = 0;
};

inline MovableObject::~MovableObject() = default;
