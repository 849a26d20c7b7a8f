<?xml version="1.0" encoding="UTF-8"?>
<!-- Tab strip: "Session - Summary" and one tab per question, each opening its page in frSheet. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <xsl:template name="tab">
    <xsl:param name="href"/>
    <xsl:param name="text"/>
    <td bgcolor="#FFFFFF" nowrap="nowrap">
      <b><small><small>&#160;<a href="{$href}" target="frSheet"><font face="Arial" color="#000000"><xsl:value-of select="$text"/></font></a>&#160;</small></small></b>
    </td>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <head>
        <meta name="Generator" content="Tallomir"/>
        <link id="Main-File" rel="Main-File" href="../{str:encode-uri($filename, true())}.htm"/>
        <link rel="File-List" href="filelist.xml"/>
        <title>Tabs</title>
      </head>
      <body topmargin="0" leftmargin="0" bgcolor="#808080" style="margin:0">
        <table border="0" cellspacing="1">
          <tr>
            <xsl:call-template name="tab">
              <xsl:with-param name="href" select="'sheet1.htm'"/>
              <xsl:with-param name="text" select="'Session - Summary'"/>
            </xsl:call-template>
            <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
              <xsl:call-template name="tab">
                <xsl:with-param name="href" select="concat('sheet', position() + 1, '.htm')"/>
                <xsl:with-param name="text" select="@name"/>
              </xsl:call-template>
            </xsl:for-each>
          </tr>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
