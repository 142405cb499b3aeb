"""One module per web service; each `handle(ctx, data)` returns the answer's ret… element."""
