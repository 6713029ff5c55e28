// The source of the test programs precompiled-header providers: the header itself is all they build.
