// The controller's methods of the core subsystem are added here.
