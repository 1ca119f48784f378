#pragma once
// The kit's seams that live as long as the process, wired with this game's implementations. The
// game's start calls it before anything can reach them; tests that set up a piece of the game
// the way the game does call it too. Seams that live with a level are wired by the play state.
namespace Game {

void WireKitSeams();
// The part of it that the backend client and the local player store reach: grants, the call
// feedback, the account, the store's currency analytics.
void WireKitAccountSeams();

}  // namespace Game
