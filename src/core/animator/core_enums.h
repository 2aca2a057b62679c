#pragma once

namespace com::velmor::core::CoreEnums {

enum class AxisType { OneForAll = 0, Seperate = 1 };
enum class TransitionType { TransitionIn = 0, TransitionOut = 1 };
enum class InitialScalePoint { Current = 0, New = 1 };

}  // namespace com::velmor::core::CoreEnums
