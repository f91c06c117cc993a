using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class GameData {
    public bool isRated;
    public List<string> miniMoregames;
    public int miniMoregamesVersion;
}

// Whatever library a file names (the phone build's, or ours), its GameData is this one.
sealed class AnyLibrary : System.Runtime.Serialization.SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "GameData") return typeof(GameData);
        // The list as any runtime names it (mscorlib on the phone, CoreLib elsewhere).
        if (typeName.StartsWith("System.Collections.Generic.List`1[[System.String,")) return typeof(List<string>);
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

public static class GameDataSamples {
    static void Write(string path, GameData data) {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, data);
    }
    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            Write(Path.Combine(args[1], "rated-no-list.dat"), new GameData { isRated = true });
            var list = new List<string>(4) { "com.railwright.harbour", "com.railwright.summit", "com.railwright.harbour" };
            Write(Path.Combine(args[1], "list-with-spare-room.dat"),
                  new GameData { isRated = false, miniMoregames = list, miniMoregamesVersion = 7 });
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            using (var file = File.OpenRead(args[1])) {
                var data = (GameData)new BinaryFormatter { Binder = new AnyLibrary() }.Deserialize(file);
                Console.WriteLine("isRated=" + data.isRated);
                Console.WriteLine("miniMoregames=" + (data.miniMoregames == null ? "null" : string.Join(",", data.miniMoregames)));
                Console.WriteLine("miniMoregamesVersion=" + data.miniMoregamesVersion);
            }
            return 0;
        }
        Console.Error.WriteLine("usage: GameDataSamples write DIR | read FILE");
        return 2;
    }
}
