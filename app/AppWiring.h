#pragma once
// What only the app may join together: the game's server functions into the embedded backend
// that the kit's backend services open, and the components that need code to run before a scene
// names them. Called once at start-up, before the first scene loads; tests that boot the backend
// the app's way call it too.
namespace App {

void WireGameAndServer();

}  // namespace App
