// The commands of tavrel, in the order "tavrel --help" lists them. To add a command, write a
// file FooCommand.cpp that defines `cli::Command fooCommand()` (see Command.h) and add one
// line TAVREL_COMMAND(fooCommand) here. Nothing else needs to change: the dispatcher declares
// and calls each function named here. (The CLI test program links the tool's library, so a
// new command file needs nothing more there.)
//
// This header is included twice by Dispatcher.cpp with different definitions of
// TAVREL_COMMAND; it has no include guard on purpose.
TAVREL_COMMAND(viewCommand)
TAVREL_COMMAND(detectCommand)
TAVREL_COMMAND(extractCommand)
TAVREL_COMMAND(foldCommand)
TAVREL_COMMAND(checkCommand)
TAVREL_COMMAND(guessCommand)
