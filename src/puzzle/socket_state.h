#pragma once

// What lies on a cell of the water grid: the one set of states the board's sockets and the
// puzzle model share. The path search crosses Empty cells only.
enum class IceTileSocketState : int { Empty = 0, Occupied = 1, Filled = 2 };
