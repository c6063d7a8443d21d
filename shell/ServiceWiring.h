// Connects the services one subsystem offers to the hooks another calls, where no owner's own
// install step does it; start-up calls it once, after every subsystem has installed its own.
#pragma once

void connectAllServices();
