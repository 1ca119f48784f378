#pragma once
// The one place that wires the seams living as long as a played level: the play state calls it as
// it starts, before anything of the level can call through them. Every seam of that lifetime is set
// here, to its feature or to the feature's named stand-in.
namespace Game::States {

void WirePlaySeams();

}  // namespace Game::States
