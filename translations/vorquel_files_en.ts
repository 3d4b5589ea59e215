<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it_IT">
<context>
    <name>vorquel::ui::DesignFiles</name>
    <message>
        <source>Il nome del file &quot;%1&quot; non è un testo UTF-8 valido: il progetto è aperto senza nome e &quot;Salva&quot; chiederà dove salvarlo.</source>
        <translation>The file name &quot;%1&quot; is not valid UTF-8 text: the design is open without a name and &quot;Save&quot; will ask where to save it.</translation>
    </message>
    <message>
        <source>filtro.vorquel</source>
        <translation>filter.vorquel</translation>
    </message>
</context>
<context>
    <name>vorquel::ui::FileDialogs</name>
    <message>
        <source>Progetti di Vorquel (*.vorquel);;Tutti i file (*)</source>
        <translation>Vorquel designs (*.vorquel);;All files (*)</translation>
    </message>
    <message>
        <source>Apri progetto</source>
        <translation>Open design</translation>
    </message>
    <message>
        <source>Salva progetto</source>
        <translation>Save design</translation>
    </message>
    <message>
        <source>Salvare le modifiche a %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Non salvare</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Il file %1 è stato modificato da un altro programma dopo che Vorquel lo ha aperto o salvato. Sovrascriverlo con il progetto di questa finestra?</source>
        <translation>The file %1 was changed by another program after Vorquel opened or saved it. Overwrite it with the design of this window?</translation>
    </message>
    <message>
        <source>Sovrascrivi</source>
        <translation>Overwrite</translation>
    </message>
</context>
</TS>
