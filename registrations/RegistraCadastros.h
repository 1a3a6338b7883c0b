#pragma once

// Registers the registration and correlation screens in the registry of forms, so that the main
// window opens them by class.
void RegistraCadastros();
