// The sdk library holds the local stand-ins for the platform SDKs; this keeps it non-empty.
