/*
 * Mode switches for the animation and account code, such as shared or per-axis curves, the
 * direction of a change, and who takes Instance.
 */
#pragma once

namespace com::velmor::core::CoreEnums {

enum class AxisType { OneForAll = 0, Seperate = 1 };
enum class TransitionType { TransitionIn = 0, TransitionOut = 1 };
enum class InitialScalePoint { Current = 0, New = 1 };
enum class ValueChangedState { VALUE_INCREASED = 0, VALUE_DECREASED = 1, VALUE_UNCHANGED = 2, VALUE_UNDEFINED = 3 };
enum class InstanceBehaviour { UseAsReference = 0, CashedAsInstance = 1, Singleton = 2 };

}  // namespace com::velmor::core::CoreEnums
